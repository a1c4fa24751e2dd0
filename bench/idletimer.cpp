// The idle baseline: a main loop with nothing but the connect window's own timer, 1 s, repeating.
// Runs until it is killed.
#include <glibmm/init.h>
#include <glibmm/main.h>

int main()
{
    Glib::init();
    auto loop = Glib::MainLoop::create();
    Glib::signal_timeout().connect([] { return true; }, 1000);
    loop->run();
    return 0;
}
