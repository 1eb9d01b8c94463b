/*
 * Puts the page into a TBarScroller held in a margin-free horizontal layout that fills the band.
 * The scroller is created the first time a page is set; setting the same page again does nothing.
 */
#include "app/PageScroller.h"

#include "app/BarScroller.h"
#include "kernel/ClassInfo.h"
#include "kernel/Exceptions.h"

#include <QHBoxLayout>

TPageScroller::TPageScroller(TComponent* owner) : TWidgetControl<QWidget>(owner) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void TPageScroller::SetPage(TControl* page) {
    if (page == page_) return;
    if (page_) throw EComponentError(QStringLiteral("%1 already scrolls %2").arg(Name(), page_->Name()));
    page_ = page;
    // The scroller is named after the band with "_Arrows", and its arrows show only when needed.
    scroller_ = new TBarScroller(page->Widget(), Name() + QStringLiteral("_Arrows"), TBarScroller::arWhenNeeded);
    layout()->addWidget(scroller_);
}

void RegisterPageScrollerClass() { RegisterClass<TPageScroller, TControl>(QStringLiteral("TPageScroller")); }
