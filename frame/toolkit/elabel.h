#pragma once

#include "edecowidget.h"

class E_HOST_API eLabel : public eDecoWidget {
public:
    enum labelFlag {
        flagWrap = 1, // Wraps long lines at word boundaries.
    };

    eLabel(eWidget *parent, int flags = 0, int takeFocus = 0, const char *deco = "eLabel");
    ~eLabel() override;

    void setFlags(int flags);
    int getFlags() const { return m_labelFlags; }
    // Names the key icon drawn beside the text ("red", "green", ...).
    void setShortcutPixmap(const eString &keyName);
    const eString &getShortcutPixmap() const { return m_shortcutPixmap; }

private:
    int m_labelFlags;
    eString m_shortcutPixmap;
};
