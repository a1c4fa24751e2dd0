/*
 * Collects rows and notes as they are measured and formats them only in print(), which leaves them
 * unchanged.
 */
#include "benchtable.h"

#include <iomanip>
#include <ostream>
#include <sstream>

namespace bench {
namespace {

std::string fixed(double value, int decimals)
{
    std::ostringstream text;
    text << std::fixed << std::setprecision(decimals) << value;
    return text.str();
}

// A cell of a Markdown table: a bar in it would end the cell.
std::string cell(const std::string &text)
{
    std::string out;
    for (char c : text) {
        // The backslash makes the bar plain text: "cat file | cat" becomes "cat file \| cat" and
        // stays in one column.
        if (c == '|')
            out += '\\';
        out += c;
    }
    return out;
}

} // namespace

benchTable::benchTable(std::string title, std::string ours, std::string baseline)
    : m_title(std::move(title)), m_ours(std::move(ours)), m_baseline(std::move(baseline))
{}

void benchTable::add(std::string figure, double ours, double baseline, std::string unit,
                     int decimals)
{
    m_rows.push_back({std::move(figure), ours, baseline, std::move(unit), decimals});
}

void benchTable::note(std::string text)
{
    m_notes.push_back(std::move(text));
}

void benchTable::print(std::ostream &out) const
{
    out << "### " << m_title << "\n\n";
    out << "| figure | " << cell(m_ours) << " | " << cell(m_baseline) << " | ratio |\n";
    out << "|---|---:|---:|---:|\n";
    // Taken from the unrounded values: 10.4 beside 4 gives 2.60, even where the cells show 10 and
    // 4.
    for (const row &r : m_rows) {
        // A baseline of nothing at all has no meaningful ratio.
        const std::string ratio = r.baseline > 0 ? fixed(r.ours / r.baseline, 2) : "n/a";
        // The space comes with the unit, so a figure without one gets no stray blank.
        const std::string unit = r.unit.empty() ? "" : " " + r.unit;
        out << "| " << cell(r.figure) << " | " << fixed(r.ours, r.decimals) << unit << " | "
            << fixed(r.baseline, r.decimals) << unit << " | " << ratio << " |\n";
    }
    // Without an empty line between them, Markdown would take the first note for another row of
    // the table.
    if (!m_notes.empty())
        out << "\n";
    for (const std::string &text : m_notes)
        out << text << "\n";
    out << std::endl;
}

} // namespace bench
