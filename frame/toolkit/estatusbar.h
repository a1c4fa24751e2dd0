#pragma once

#include "elabel.h"

// Shows the help text of the focused widget.
class E_HOST_API eStatusBar : public eLabel {
public:
    explicit eStatusBar(eWidget *parent, const char *deco = "eStatusBar");
    ~eStatusBar() override;
};
