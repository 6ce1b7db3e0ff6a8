#include "vstgui/cfont.h"
#include "vstgui/platformfont.h"
#include "vstgui/vstguiinit.h"

#include <cmath>
#include <cstring>
#include <strings.h>
#include <unordered_map>

namespace VSTGUI
{

namespace
{

// One pango context for measuring and shaping, with hinted metrics off so that
// advances are the font's own at every size; outlines are hinted lightly (only
// vertically), which keeps small labels at a low zoom crisp without moving a
// glyph sideways. Pango still rounds each glyph's
// position to a whole unit of the layout; texts drawn under a zoom are laid out
// at their device size, so that unit is a device pixel and every glyph lands on
// the same sub-pixel phase as its neighbours (cairo draws glyphs at whole pixels:
// positions rounded in logical units would fall on different phases and open or
// close the gaps between letters).
PangoContext* sharedContext()
{
    static PangoContext* context = []
    {
        PangoFontMap* map = pango_cairo_font_map_new();
        PangoContext* c = pango_font_map_create_context(map);
        g_object_unref(map);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        return c;
    }();
    return context;
}

uint64_t nextSerial()
{
    static uint64_t serial = 0;
    return ++serial;
}

struct LayoutCache
{
    struct Entry
    {
        PangoLayout* layout;
        double width;
        double baseline;
    };
    std::unordered_map<std::string, Entry> entries;
    std::string key;

    ~LayoutCache() { clear(); }
    void clear()
    {
        for (auto& e : entries)
            g_object_unref(e.second.layout);
        entries.clear();
    }
};

// Not a static object: a host may have its open editors paint after the module's static
// objects are gone (from its exit handler, or on its GUI thread while its main thread destroys
// them). The platform's tear-down takes it along, so an unloaded module leaves nothing behind;
// the next user makes a fresh one.
LayoutCache* theLayoutCache = nullptr;

void releaseLayoutCache()
{
    delete theLayoutCache;
    theLayoutCache = nullptr;
}

LayoutCache& layoutCache()
{
    if (!theLayoutCache)
    {
        theLayoutCache = new LayoutCache;
        addExitHandler(&releaseLayoutCache);
    }
    return *theLayoutCache;
}

// Enough for every label of a full editor; a cache this size never thrashes
// on the texts of one window, and a wholesale clear keeps it simple.
constexpr size_t kMaxCachedLayouts = 1024;

} // namespace

const char* mapFontFamily(const char* name)
{
    if (!name) return "";
    if (strcasecmp(name, "Arial") == 0) return "Liberation Sans";
    if (strcasecmp(name, "Comic Sans MS") == 0) return "Comic Neue";
    return name;
}

CFontDesc::CFontDesc(const UTF8String& n, const CCoord& s, const int32_t st)
    : name(n), size(s), style(st)
{
}

CFontDesc::CFontDesc(const CFontDesc& other)
    : CBaseObject(), name(other.name), size(other.size), style(other.style)
{
}

CFontDesc::~CFontDesc()
{
    freePlatformFont();
}

void CFontDesc::freePlatformFont()
{
    if (platformFont)
    {
        pango_font_description_free(platformFont->description);
        delete platformFont;
        platformFont = nullptr;
    }
}

void CFontDesc::setName(const UTF8String& n)
{
    name = n;
    freePlatformFont();
}

void CFontDesc::setSize(CCoord s)
{
    size = s;
    freePlatformFont();
}

void CFontDesc::setStyle(int32_t s)
{
    style = s;
    freePlatformFont();
}

const PlatformFont* CFontDesc::getPlatformFont() const
{
    if (platformFont) return platformFont;
    if (name.empty() || !(size > 0.) || size > 10000.) return nullptr;
    auto* pf = new PlatformFont;
    pf->serial = nextSerial();
    pf->description = pango_font_description_new();
    const std::string family = sanitizeUTF8(mapFontFamily(name.get()));
    pango_font_description_set_family(pf->description, family.c_str());
    pango_font_description_set_absolute_size(pf->description, size * PANGO_SCALE);
    pango_font_description_set_weight(pf->description, (style & kBoldFace) ? PANGO_WEIGHT_BOLD
                                                                           : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(pf->description, (style & kItalicFace) ? PANGO_STYLE_ITALIC
                                                                            : PANGO_STYLE_NORMAL);

    PangoContext* context = sharedContext();
    PangoFontMetrics* metrics = pango_context_get_metrics(context, pf->description, nullptr);
    pf->ascent = pango_font_metrics_get_ascent(metrics) / double(PANGO_SCALE);
    pf->descent = pango_font_metrics_get_descent(metrics) / double(PANGO_SCALE);
    pango_font_metrics_unref(metrics);

    // Pango has no cap height: take the ink height of a capital letter.
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, pf->description);
    pango_layout_set_text(layout, "H", 1);
    PangoRectangle ink;
    pango_layout_get_extents(layout, &ink, nullptr);
    const double baseline = pango_layout_get_baseline(layout) / double(PANGO_SCALE);
    pf->capHeight = baseline - ink.y / double(PANGO_SCALE);
    if (!(pf->capHeight > 0.)) pf->capHeight = pf->ascent * 0.7;
    g_object_unref(layout);

    platformFont = pf;
    return platformFont;
}

ShapedText shapeText(const PlatformFont& font, const std::string& utf8, double scale)
{
    if (!(scale > 0.) || !std::isfinite(scale)) scale = 1.;
    LayoutCache& cache = layoutCache();
    std::string& key = cache.key;
    key.assign(reinterpret_cast<const char*>(&font.serial), sizeof(font.serial));
    key.append(reinterpret_cast<const char*>(&scale), sizeof(scale));
    key += utf8;
    auto it = cache.entries.find(key);
    if (it != cache.entries.end())
        return {it->second.layout, it->second.width, it->second.baseline};

    if (cache.entries.size() >= kMaxCachedLayouts) cache.clear();
    PangoLayout* layout = pango_layout_new(sharedContext());
    if (scale == 1.)
    {
        pango_layout_set_font_description(layout, font.description);
    }
    else
    {
        PangoFontDescription* zoomed = pango_font_description_copy(font.description);
        const double size = pango_font_description_get_size(font.description) / double(PANGO_SCALE);
        pango_font_description_set_absolute_size(zoomed, size * scale * PANGO_SCALE);
        pango_layout_set_font_description(layout, zoomed);
        pango_font_description_free(zoomed);
    }
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    LayoutCache::Entry e{layout, logical.width / double(PANGO_SCALE),
                         pango_layout_get_baseline(layout) / double(PANGO_SCALE)};
    cache.entries.emplace(key, e);
    return {e.layout, e.width, e.baseline};
}

CCoord measureStringWidth(const CFontDesc* font, UTF8StringPtr text)
{
    const PlatformFont* pf = font ? font->getPlatformFont() : nullptr;
    if (!pf) return -1.;
    if (!text || !*text) return 0.;
    return shapeText(*pf, sanitizeUTF8(text)).width;
}

namespace
{
CFontDesc gSystemFont("Liberation Sans", 12, 0);
CFontDesc gNormalFont("Liberation Sans", 14, 0);
} // namespace

const CFontRef kSystemFont = &gSystemFont;
const CFontRef kNormalFont = &gNormalFont;

} // namespace VSTGUI

#if defined(__SANITIZE_ADDRESS__)
#define QOR_VSTGUI_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QOR_VSTGUI_ASAN 1
#endif
#endif
#if defined(QOR_VSTGUI_ASAN)
// Fontconfig keeps its pattern caches for the life of the process and never
// frees them; in sanitizer builds that is not a leak of ours.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
#endif
