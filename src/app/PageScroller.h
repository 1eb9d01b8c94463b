#pragma once

#include "controls/WidgetControl.h"
#include "kernel/ComponentRef.h"

#include <QWidget>

class TBarScroller;

// A band that holds one control, its page, at the page's full length (as far as the page's
// children reach): while the band is shorter, arrow buttons at its right end scroll the page
// sideways; otherwise they go away.
class TPageScroller : public TWidgetControl<QWidget> {
    VELMORA_CLASS(TPageScroller)
public:
    explicit TPageScroller(TComponent* owner = nullptr);

    TControl* Page() const { return page_; }
    // Takes the page in, off its parent control. A scroller holds one page: another one raises
    // EComponentError.
    void SetPage(TControl* page);
    // nullptr until the scroller has a page.
    TBarScroller* Scroller() const { return scroller_; }

private:
    TComponentRef<TControl> page_;
    TBarScroller* scroller_ = nullptr;
};

void RegisterPageScrollerClass();
