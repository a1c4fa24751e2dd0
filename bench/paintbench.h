// Painting a label (terminal cells and the picture) as its text grows, beside the same label
// holding one screenful: the cost should follow what is visible, not the whole text.
#pragma once

#include <iosfwd>

namespace bench {

// Measures and prints the table.
void paintBench(std::ostream &out);

} // namespace bench
