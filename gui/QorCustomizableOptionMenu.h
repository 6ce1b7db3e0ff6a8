#pragma once

#include "QorButtons.h"

#include <memory>
#include <vector>

class QorMasterGraphicalEngine;
class QorViewContainer;
class QorCustomizableOptionMenuPackageHandler;
class PopupWindowLink;

// The control library's own pop-up list, drawn by itself. Its value is
// index / (count - 1) of the selected entry; every click on it or around it
// closes it and tells the listener.
class QorCustomizableOptionMenu : public QorCustomControl
{
public:
    static constexpr int EntryTextSize = 64;

    struct Entry
    {
        char text[EntryTextSize];
        QorRect rect; // in the list's coordinates
        std::uint8_t disabled;
        std::int32_t tag;
    };

    QorCustomizableOptionMenu(const QorRect& rect, std::int32_t tag);
    ~QorCustomizableOptionMenu() override;

    // Appends a row below the last one; texts longer than 63 characters are cut.
    void addEntry(const char* text, std::int32_t tag);
    // A disabled entry is drawn centred in its own colour and can be neither
    // hovered nor selected.
    void setEntryDisabled(int index, bool disabled);
    int getEntryCount() const { return static_cast<int>(entries.size()); }
    const Entry* getEntry(int index) const;
    int getSelectedIndex() const { return selectedIndex; }
    int getHoverIndex() const { return hoverIndex; }

    void setValue(double value) override;
    void setTag(std::int32_t tag) override;
    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;
    int onMouseMoved(const QorPoint& where, QorButtonState buttons) override;
    int onMouseUp(const QorPoint& where, QorButtonState buttons) override;
    int onMouseEntered(const QorPoint& where, QorButtonState buttons) override;
    int onMouseExited(const QorPoint& where, QorButtonState buttons) override;

    // The entries, the selection and the hover outline.
    void drawItems(QorDrawContext* context);

protected:
    friend class QorCustomizableOptionMenuPackageHandler;

    std::vector<Entry> entries;
    QorRect menuArea;
    double rowHeight = 20.0;
    double rowWidth;
    double horizontalMargin = 4.0;
    double verticalMargin = 4.0;
    double textIndent = 5.0;
    double textOffset = -1.0;
    QorRect lastRow;
    std::int32_t hoverIndex = -1;
    std::int32_t selectedIndex = -1;
    std::uint8_t layoutChanged = 1;
    std::uint8_t clickOutsideEntries = 0;
    QorCustomizableOptionMenuPackageHandler* owner = nullptr;
};

// An invisible button around the open list: a click on it reaches the list as
// a click outside its entries, which closes it.
class QorCustomizableOptionMenuMouseCatcher : public QorKickButton
{
public:
    QorCustomizableOptionMenuMouseCatcher(const QorRect& rect, std::int32_t tag);

    void draw(QorDrawContext*) override {}
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;

    void setMenu(QorCustomizableOptionMenu* target) { menu = target; }
    // Where the list's coordinates begin in the catcher's.
    void setListOrigin(const QorPoint& origin) { listOrigin = origin; }

protected:
    QorCustomizableOptionMenu* menu = nullptr;
    QorPoint listOrigin{0, 0};
};

// The button that opens and closes the list: it builds an overlay with the
// list and four catchers around it, and shows it in the editor while open.
class QorCustomizableOptionMenuPackageHandler : public QorKickButton
{
public:
    // Where showMenu puts the list.
    enum Placement : std::int32_t
    {
        PlaceAbove = 4,
        PlaceBelowLeftAligned = 8,
        // Any other value: below, the list's left edge 200 left of the
        // opener's right edge.
        PlaceBelowRightAligned = 1,
    };

    QorCustomizableOptionMenuPackageHandler(const QorRect& rect, std::int32_t tag = 107);
    ~QorCustomizableOptionMenuPackageHandler() override;

    void setValue(double value) override;
    void setTag(std::int32_t tag) override;
    void draw(QorDrawContext* context) override;
    int onMouseDown(const QorPoint& where, QorButtonState buttons) override;

    virtual QorCustomizableOptionMenu* createMenu();
    virtual void buildOverlay();
    virtual void showMenu();
    virtual void closeMenu();
    virtual QorCustomizableOptionMenu* newMenu();

    // The list, made first when there is none.
    QorCustomizableOptionMenu* getMenu();
    bool isOpen() const { return open != 0; }
    void setPlacementMode(std::int32_t mode) { placementMode = mode; }
    void setPlacementOffset(const QorPoint& offset) { placementOffset = offset; }
    const QorRect& getMenuRect() const { return menuRect; }

    // The list tells its opener it is going away.
    void menuDestroyed(QorCustomizableOptionMenu* gone);
    // Closes an open list as a click outside it would (Escape, or a press outside the
    // list's own window).
    void dismissMenu();

protected:
    QorMasterGraphicalEngine* engine() const;

    QorViewContainer* overlay = nullptr;
    QorCustomizableOptionMenu* menu = nullptr;
    QorViewContainer* catcherContainer = nullptr;
    QorCustomizableOptionMenuMouseCatcher* catchers[4] = {};
    std::uint8_t open = 0;
    QorRect menuRect{0, 0, 0, 0};
    QorPoint mousePosition{0, 0};
    QorPoint handlerPosition{0, 0};
    QorPoint placementOffset{0, 0};
    std::int32_t placementMode = PlaceBelowRightAligned;
    // Where the window system allows it, the open list floats in a window of its own.
    std::unique_ptr<PopupWindowLink> popupWindow;
};
