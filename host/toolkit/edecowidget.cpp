/*
 * Stores a deco name, empty for null; loadDeco() sets a flag and calls changed().
 */
#include "edecowidget.h"

eDecoWidget::eDecoWidget(eWidget *parent, int takeFocus, const char *deco)
    : eWidget(parent, takeFocus), m_decoName(deco ? deco : "")
{}

eDecoWidget::~eDecoWidget() = default;

void eDecoWidget::loadDeco()
{
    m_decoLoaded = true;
    changed();
}
