// A table of figures, each measured beside its baseline in the same run, printed as Markdown with
// the ratio of the two, so that it can go into the performance notes as it stands. Owns its rows.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace bench {

class benchTable {
public:
    // title heads the table; ours and baseline head the two columns of figures.
    benchTable(std::string title, std::string ours, std::string baseline);

    // One figure: ours beside the baseline, both in unit, shown with decimals places.
    void add(std::string figure, double ours, double baseline, std::string unit, int decimals = 1);
    // A line printed under the table.
    void note(std::string text);
    // The table, then its notes, then an empty line.
    void print(std::ostream &out) const;

private:
    struct row {
        std::string figure;
        double ours;
        double baseline;
        std::string unit;
        int decimals;
    };

    std::string m_title;
    std::string m_ours;
    std::string m_baseline;
    std::vector<row> m_rows;
    std::vector<std::string> m_notes;
};

} // namespace bench
