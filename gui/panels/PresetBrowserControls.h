#pragma once
// The preset browser's own controls besides its two lists: the tree tabs, the
// line under the lists, and the designer photo.

#include "QorBaseControl.h"
#include "QorHorizontalSwitch.h"

#include <cstdint>

// "Application", "Designer", "My presets": value 0, 0.5 or 1.
class QorPresetMenuGroupSwitch : public QorHorizontalSwitch
{
public:
    QorPresetMenuGroupSwitch(const QorRect& rect, std::int32_t tag);

    void setViewSize(const QorRect& rect) override;
    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    int onMouseMoved(const QorPoint& where, QorButtonState buttons) override;
    int onMouseUp(const QorPoint& where, QorButtonState buttons) override;
    int onMouseEntered(const QorPoint& where, QorButtonState buttons) override;
    int onMouseExited(const QorPoint& where, QorButtonState buttons) override;
    bool onWheel(const QorPoint& where, float distance, QorButtonState buttons) override;

    const QorRect& getTabRect(int tab) const { return tabs[tab]; }
    int getHoveredTab() const { return hoveredTab; }
    // The tab the value selects.
    int getSelectedTab() const;

private:
    void layoutTabs();
    int tabAt(const QorPoint& where) const;

    QorRect tabs[3] = {};
    int hoveredTab = -1;
};

// The line under the lists: a note on factory presets, or for "My presets" a
// link that opens the user preset folder, with the shown preset's path as its
// tooltip.
class QorPresetMenuBottomTextInfo : public QorCustomControl
{
public:
    static constexpr int kTextSize = 64;
    static constexpr int kTooltipSize = 1024;

    QorPresetMenuBottomTextInfo(const QorRect& rect, std::int32_t tag);

    void setViewSize(const QorRect& rect) override;
    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    int onMouseEntered(const QorPoint& where, QorButtonState buttons) override;
    int onMouseExited(const QorPoint& where, QorButtonState buttons) override;

    void setShown(int tree, int folder, int entry);
    // Text, tooltip and link area for what is shown.
    void rebuildText();

    const char* getText() const { return text; }
    const char* getPathTooltip() const { return tooltipText; }
    const QorRect& getLinkRect() const { return linkRect; }

private:
    void layoutLink();

    char text[kTextSize] = {};
    char tooltipText[kTooltipSize] = {};
    int tree = 0;
    int folder = 0;
    int entry = -1;
    QorRect linkRect{};
    std::uint8_t hovered = 0;
};

// The photo of the shown preset's designer; a click on it opens the
// designer's page. Any click reports the tag, so the browser closes.
class QorDesignerLogo : public QorCustomControl
{
public:
    static constexpr int kLinkSize = 64;
    static constexpr double kPhotoSize = 120.0;

    QorDesignerLogo(const QorRect& rect, std::int32_t tag);

    void setViewSize(const QorRect& rect) override;
    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    int onMouseMoved(const QorPoint& where, QorButtonState buttons) override;
    int onMouseExited(const QorPoint& where, QorButtonState buttons) override;

    // A credits row, or -1 for none; the link follows the row.
    void setDesignerRow(int row);
    int getDesignerRow() const { return designerRow; }
    const QorRect& getPhotoRect() const { return photoRect; }
    const char* getLink() const { return link; }
    // Set only while the click is being reported.
    bool wasClicked() const { return clicked != 0; }

private:
    void layoutPhoto();

    int designerRow = -1;
    QorRect photoRect{};
    char link[kLinkSize] = {};
    std::uint8_t hovered = 0;
    std::uint8_t clicked = 0;
};

// "B.S.L." for "Brelvik Sound Lab": the first letter and those after the next
// two blanks, each with a point.
void designerInitials(const char* name, char* out, int outSize);
