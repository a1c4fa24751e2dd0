// eDecoWidget: a widget drawn with a named decoration (the frame and colours of its kind).
#pragma once

#include "ewidget.h"

class E_HOST_API eDecoWidget : public eWidget {
public:
    // deco names the decoration; it is applied by loadDeco(), not by construction.
    eDecoWidget(eWidget *parent, int takeFocus, const char *deco);
    ~eDecoWidget() override;

    // Applies the decoration named at construction.
    void loadDeco();

    const eString &getDecoName() const { return m_decoName; }
    bool isDecoLoaded() const { return m_decoLoaded; }

private:
    eString m_decoName;
    bool m_decoLoaded = false;
};
