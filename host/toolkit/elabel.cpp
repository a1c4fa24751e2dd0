/*
 * Holds a label's flags and shortcut name; each setter stores first, then calls changed(), even
 * for an equal value.
 */
#include "elabel.h"

eLabel::eLabel(eWidget *parent, int flags, int takeFocus, const char *deco)
    : eDecoWidget(parent, takeFocus, deco), m_labelFlags(flags)
{}

eLabel::~eLabel() = default;

void eLabel::setFlags(int flags)
{
    m_labelFlags = flags;
    changed();
}

void eLabel::setShortcutPixmap(const eString &keyName)
{
    m_shortcutPixmap = keyName;
    changed();
}
