#pragma once

#include "ewidget.h"

// A widget drawn with a named decoration: a border and colours.
class E_HOST_API eDecoWidget : public eWidget {
public:
    // The decoration has no effect until loadDeco() is called.
    eDecoWidget(eWidget *parent, int takeFocus, const char *deco);
    ~eDecoWidget() override;

    void loadDeco();

    const eString &getDecoName() const { return m_decoName; }
    bool isDecoLoaded() const { return m_decoLoaded; }

private:
    eString m_decoName;
    bool m_decoLoaded = false;
};
