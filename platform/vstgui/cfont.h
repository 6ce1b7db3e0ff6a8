#pragma once

#include "vstgui/cdrawdefs.h"
#include "vstgui/vstguibase.h"

namespace VSTGUI
{

struct PlatformFont;

// A font by name, size in pixels and style bits. Constructing one touches no
// platform state (skin fonts are made in static initialisers, before
// VSTGUI::init); the platform font is realised on first use and cached.
class CFontDesc : public CBaseObject
{
public:
    CFontDesc(const UTF8String& name = "", const CCoord& size = 0, const int32_t style = 0);
    CFontDesc(const CFontDesc& other);
    CFontDesc& operator=(const CFontDesc&) = delete;
    ~CFontDesc() override;

    const UTF8String& getName() const { return name; }
    const CCoord& getSize() const { return size; }
    const int32_t& getStyle() const { return style; }

    virtual void setName(const UTF8String& newName);
    virtual void setSize(CCoord newSize);
    virtual void setStyle(int32_t newStyle);

    // Null when the font cannot be realised (no name, no positive size).
    const PlatformFont* getPlatformFont() const;

    bool operator==(const CFontDesc& o) const
    {
        return name == o.name && size == o.size && style == o.style;
    }
    bool operator!=(const CFontDesc& o) const { return !(*this == o); }

private:
    void freePlatformFont();

    UTF8String name;
    CCoord size;
    int32_t style;
    mutable PlatformFont* platformFont = nullptr;
};

using CFontRef = CFontDesc*;

// The font family that actually draws a name the skins ask for: "Arial" is
// drawn with its metric twin Liberation Sans, "Comic Sans MS" with Comic Neue.
const char* mapFontFamily(const char* name);

// Process-wide fonts, never released.
extern const CFontRef kSystemFont;
extern const CFontRef kNormalFont;

} // namespace VSTGUI
