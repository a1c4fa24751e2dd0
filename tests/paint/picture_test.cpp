// The picture as a viewer would see it: the title can be read, a hidden button leaves nothing
// behind, the check box shows its state, the focus and the key colours show; and the picture is
// the same each time and written safely.
#include <gtest/gtest.h>

#include <glib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "boxwindowtest.h"
#include "ebutton.h"
#include "echeckbox.h"
#include "elabel.h"
#include "estatusbar.h"
#include "ewindow.h"
#include "picturepainter.h"
#include "pixels.h"
#include "screenlayout.h"

namespace {

using boxhost::PicturePainter;
using boxhost::ScreenItem;
using painttest::pixel;
using Picture = Cairo::RefPtr<Cairo::ImageSurface>;

// One painter for the whole test program: it stands for the font, which is the same for all.
const PicturePainter &painter()
{
    // Built at the first call and kept until the program ends, so the tests share one loaded font.
    static const PicturePainter instance;
    return instance;
}

class PictureTest : public BoxWindowTest {
protected:
    PictureTest() : BoxWindowTest("GPRS example.org") {}

    Picture paint() const { return painter().paint({&m_window}); }

    // Lays the window out afresh on each call, with the painter's own metrics, so that the
    // rectangles agree with the painted pixels. The item shows the widget's state at the time of
    // the call and does not follow later changes.
    ScreenItem itemOf(const eWidget *widget) const
    {
        for (auto &item : boxhost::ScreenLayout(painter().metrics()).layOut({&m_window}))
            if (item.widget == widget)
                return item;
        // Reached when the layout holds nothing for the widget; the exception fails the test at
        // once instead of letting it check an empty rectangle.
        throw std::runtime_error("no item for the widget");
    }

    // A point of the client area where nothing but the window's own ground is drawn.
    std::uint32_t clientGround(const Picture &p) const { return pixel(p, 590, 250); }
};

TEST_F(PictureTest, IsTheBoxScreen)
{
    const Picture p = paint();
    EXPECT_EQ(p->get_width(), 720);
    EXPECT_EQ(p->get_height(), 576);
    EXPECT_EQ(p->get_format(), Cairo::Surface::Format::RGB24);
}

TEST_F(PictureTest, TheSameScreenGivesTheSamePixels)
{
    button(10, "abort", "red");
    checkbox()->setCheck(1);
    const Picture a = paint();
    const Picture b = PicturePainter().paint({&m_window}); // a painter of its own, font loaded anew
    const eRect screen(ePoint{0, 0}, eSize{720, 576});
    EXPECT_EQ(painttest::pixelsDiffering(a, b, screen), 0);
}

TEST_F(PictureTest, TheTitleCanBeSeenInTheTitleBar)
{
    const ScreenItem titled = itemOf(&m_window);
    // The text box below is built from the first line, so a title without one must end the test
    // here.
    ASSERT_EQ(titled.lines.size(), 1u);
    const auto &line = titled.lines[0];
    // Just the area the letters take: the measured width of the line and the line height of the
    // title's role.
    const eRect textBox(line.origin,
                        eSize{line.width, painter().metrics().lineHeight(titled.role)});
    // Has to be painted before the title is cleared, as both pictures come from the same window.
    const Picture withTitle = paint();
    m_window.setText("");
    const Picture without = paint();

    // Bright strokes of the letters on the blue bar, where there are none without a title.
    int bright = 0;
    // Each comparison adds 1 when the pixel is brighter than 200 and 0 otherwise.
    for (int y = textBox.top(); y < textBox.bottom(); ++y)
        for (int x = textBox.left(); x < textBox.right(); ++x)
            bright += painttest::brightness(pixel(withTitle, x, y)) > 200;
    EXPECT_GT(bright, 100) << "the title's text region is not empty";
    EXPECT_GT(painttest::pixelsDiffering(withTitle, without, textBox), 100);
    // Starts two pixels right of the text, leaving room for soft letter edges, and still ends at
    // the end of the bar: with the text ending at 300 and the bar at 600, it starts at 302 and is
    // 298 wide.
    const eRect restOfBar(
        ePoint{textBox.right() + 2, titled.titleBar.top()},
        eSize{titled.titleBar.right() - textBox.right() - 2, titled.titleBar.height()});
    EXPECT_EQ(painttest::pixelsDiffering(withTitle, without, restOfBar), 0);
}

TEST_F(PictureTest, AHiddenButtonLeavesItsAreaBackgroundColoured)
{
    auto *close = button(10, "close", "green");
    // Taken while the button is still shown; both pictures are then checked over this same area.
    const eRect area = itemOf(close).rect;
    const Picture shown = paint();
    close->hide();
    const Picture hidden = paint();

    EXPECT_EQ(painttest::pixelsOtherThan(hidden, area, clientGround(hidden)), 0);
    // More than ten full rows' worth of pixels must differ from the ground, so a few stray ones do
    // not count as a button. This also proves that the check above looks at the right place.
    EXPECT_GT(painttest::pixelsOtherThan(shown, area, clientGround(shown)), area.width() * 10);
}

TEST_F(PictureTest, ACheckedBoxDiffersFromAnUncheckedOne)
{
    auto *box = checkbox();
    const ScreenItem item = itemOf(box);
    const Picture unchecked = paint();
    box->setCheck(1);
    const Picture checked = paint();

    EXPECT_GT(painttest::pixelsDiffering(unchecked, checked, item.checkMark), 100);
    const eRect screen(ePoint{0, 0}, eSize{720, 576});
    // The mark is part of the screen, so equal counts mean that no pixel outside the mark changed.
    EXPECT_EQ(painttest::pixelsDiffering(unchecked, checked, screen),
              painttest::pixelsDiffering(unchecked, checked, item.checkMark))
        << "only the box changes";
}

TEST_F(PictureTest, TheFocusedWidgetStandsOut)
{
    auto *abort = button(10, "abort", "red");
    auto *close = button(150, "close", "green");
    auto *box = checkbox();
    for (eWidget *focused : std::vector<eWidget *>{abort, close, box}) {
        // Clears the focus left by the previous round, so the first picture shows no focused
        // widget and the difference belongs to this one alone.
        m_window.setFocus(nullptr);
        const Picture before = paint();
        m_window.setFocus(focused);
        const Picture after = paint();
        const eRect area = itemOf(focused).rect;
        // More than half of the area must change, so a thin frame around the widget would not be
        // enough: at 120 by 40 that is over 2400 pixels.
        EXPECT_GT(painttest::pixelsDiffering(before, after, area), area.width() * area.height() / 2)
            << focused->getText();
    }
}

TEST_F(PictureTest, KeyMarksHaveTheKeysColours)
{
    struct {
        const char *key;
        int channel; // 0 red, 1 green, 2 blue
    } const keys[] = {{"red", 0}, {"green", 1}, {"blue", 2}};
    std::vector<eButton *> buttons;
    // The number of buttons made so far sets the position: 10, 140, then 270.
    for (const auto &k : keys)
        buttons.push_back(button(10 + 130 * static_cast<int>(buttons.size()), k.key, k.key));
    const Picture p = paint();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const eRect mark = itemOf(buttons[i]).keyMark;
        // The middle of the mark, away from edges that may be blended with the ground.
        const std::uint32_t c =
            pixel(p, mark.left() + mark.width() / 2, mark.top() + mark.height() / 2);
        // In the order of the channel numbers in the table above, red first.
        const int channels[] = {int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)};
        for (int other = 0; other < 3; ++other) {
            if (other == keys[i].channel)
                continue;
            // The key's own channel must lead each of the others by more than 60, which checks the
            // hue without fixing an exact shade.
            EXPECT_GT(channels[keys[i].channel], channels[other] + 60) << keys[i].key;
        }
    }
}

// Collects what GLib, Pango or cairo complain about while a test draws.
class LogWatch {
public:
    // While an object of this class lives, messages of these domains go to it instead of GLib's
    // usual output. The null domain stands for messages logged without one. GLib keeps the bare
    // pointer to the object, so it must stay where it is until the destructor has run.
    LogWatch()
    {
        for (const char *domain :
             {"Pango", "GLib", "GLib-GObject", static_cast<const char *>(nullptr)})
            m_handlers.emplace_back(
                domain,
                g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL),
                                  &LogWatch::collect, this));
    }
    ~LogWatch()
    {
        // GLib removes a handler by domain and id together, which is why both are kept.
        for (auto &[domain, id] : m_handlers)
            g_log_remove_handler(domain, id);
    }
    std::vector<std::string> messages;

private:
    // Static because GLib calls it as a plain C function; the object comes back through the last
    // argument. The text is copied, as GLib's message lasts only for the call.
    static void collect(const gchar *, GLogLevelFlags, const gchar *message, gpointer self)
    {
        static_cast<LogWatch *>(self)->messages.emplace_back(message);
    }
    std::vector<std::pair<const char *, guint>> m_handlers;
};

TEST_F(PictureTest, AnyBytesAreDrawnWithoutComplaint)
{
    auto *label = new eLabel(&m_window, eLabel::flagWrap, 0, "eLabel");
    label->move(ePoint{10, 10});
    label->resize(eSize{480, 250});
    std::string bytes;
    // Begins with a NUL, which std::string keeps. In rising order no lead byte is followed by a
    // continuation byte, so the run holds no valid character beyond ASCII.
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    // The right-to-left override and the line separator are therefore added as proper UTF-8, to
    // have valid but troublesome characters drawn too.
    label->setText("Status:\n" + bytes +
                   "\n\xE2\x80\xAE"
                   "reversed\xE2\x80\xA8split\n");
    m_window.setText(bytes);
    // One past the start, because as a C string the text would end at the leading NUL and be
    // empty.
    button(10, bytes.c_str() + 1, "red");

    // Set up just before painting, so only what drawing reports is collected.
    LogWatch watch;
    const Picture p = paint();
    // front() is evaluated only when the expectation fails, and then there is a message to show.
    EXPECT_TRUE(watch.messages.empty()) << watch.messages.front();
    EXPECT_GT(painttest::pixelsOtherThan(p, itemOf(label).rect, clientGround(p)), 0);
}

TEST(PicturePainter, AFontThatCannotBeLoadedIsNamed)
{
    try {
        PicturePainter unloadable("/nonexistent/fonts/NoSuch.ttf");
        // Reached only when no exception came; FAIL leaves the test here. An exception of another
        // type is not caught below and fails the test as well.
        FAIL() << "a painter without its font";
    } catch (const std::runtime_error &error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/fonts/NoSuch.ttf"),
                  std::string::npos)
            << error.what();
    }
}

class WrittenPicture : public testing::Test {
protected:
    WrittenPicture()
    {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char name[] = "/tmp/paint-test-XXXXXX";
        m_dir = mkdtemp(name);
        m_window.move(ePoint{100, 100});
        m_window.cresize(eSize{500, 350});
        m_window.setText("written");
    }
    // Runs even when an assertion ended the test early, so no directory stays behind in /tmp.
    ~WrittenPicture() override { std::filesystem::remove_all(m_dir); }

    std::vector<std::string> filesInDir() const
    {
        std::vector<std::string> names;
        // Goes into subdirectories and lists their names too, so anything left behind at any depth
        // shows up.
        for (const auto &entry : std::filesystem::recursive_directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::string m_dir;
    eWindow m_window{0};
};

TEST_F(WrittenPicture, IsAPngOfTheScreenThatReplacesTheOldFile)
{
    const std::string path = m_dir + "/shot.png";
    // The stream is a temporary, closed at the end of the statement, so the old file is complete
    // on disk before the picture replaces it.
    std::ofstream(path) << "an older file";
    painter().writePng({&m_window}, path);

    const Picture read = Cairo::ImageSurface::create_from_png(path);
    EXPECT_EQ(read->get_width(), 720);
    EXPECT_EQ(read->get_height(), 576);
    const Picture drawn = painter().paint({&m_window});
    // Comparing with a second painting works because the same window gives the same pixels each
    // time.
    EXPECT_EQ(painttest::pixelsDiffering(read, drawn, eRect(ePoint{0, 0}, eSize{720, 576})), 0);
    // A temporary file forgotten by the writer would appear here as a second name.
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"shot.png"}) << "nothing left beside it";
}

TEST_F(WrittenPicture, ThatCannotBeWrittenIsNamedAndLeavesNothing)
{
    // The directory "missing" is never made, so the write has to fail.
    const std::string path = m_dir + "/missing/shot.png";
    try {
        painter().writePng({&m_window}, path);
        FAIL() << "written into a directory that does not exist";
    } catch (const std::runtime_error &error) {
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
    // Also shows that the directory was not created on the way to the failure.
    EXPECT_TRUE(filesInDir().empty());
}

} // namespace
