// eStatusBar: the bar at a window's foot; it shows the help text of the focused widget.
#pragma once

#include "elabel.h"

class E_HOST_API eStatusBar : public eLabel {
public:
    explicit eStatusBar(eWidget *parent, const char *deco = "eStatusBar");
    ~eStatusBar() override;
};
