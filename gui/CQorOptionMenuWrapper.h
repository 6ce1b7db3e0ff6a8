#pragma once

#include "QorEngineView.h"

#include "vstgui/coptionmenu.h"

namespace Brelvik
{
// A toolkit option menu that shows only its background bitmap, no text.
class CQorOptionMenu : public VSTGUI::COptionMenu
{
public:
    CQorOptionMenu(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, std::int32_t tag,
                   VSTGUI::CBitmap* background)
        : COptionMenu(size, listener, tag, background)
    {
    }

    void draw(VSTGUI::CDrawContext* context) override;
};

// The view of an option-menu control (type 12); owns the control.
class CQorOptionMenuWrapper : public CQorOptionMenu, public QorEngineOptionMenu
{
public:
    CQorOptionMenuWrapper(QorBaseControl* control, VSTGUI::IControlListener* listener,
                          std::int32_t tag, VSTGUI::CBitmap* background);

    // QorEngineView. valueChanged is also the toolkit's: a chosen entry
    // reaches the listener as one edit.
    void invalidate() override;
    void valueChanged() override;
    void setTooltipText(const char* text) override;
    void setBackColor(const SkinColor*) override {}
    void setValue(double value) override;
    void setViewSize(const QorRect& rect) override;
    bool isVisible() override;
    QorOffscreenContext* createOffscreenContext(double, double, double) override { return nullptr; }
    void setTag(std::int32_t tag) override;
    std::int32_t getTag() override;
    void setMouseableArea(const QorRect&) override {}

    // QorEngineOptionMenu
    void addEntry(const char* text, int index, int kind) override;
    void setEntryText(const char* text, int index) override;
    void setCurrent(int index) override;
    int getCurrent() override;
    const char* getEntryText(int index) override;
    int getNbEntries() override;
    bool removeEntry(int index) override;
    void removeAllEntries() override;
    bool isPopupOpen() override;
    bool popup() override;

    using CQorOptionMenu::setBackColor;
    using CQorOptionMenu::setMouseableArea;
    using CQorOptionMenu::setValue;
    using CQorOptionMenu::setViewSize;

private:
    std::int32_t entryCounter = 0;
};
} // namespace Brelvik
