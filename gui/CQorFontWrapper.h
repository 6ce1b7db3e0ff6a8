#pragma once

#include "HeldReference.h"
#include "QorResource.h"

#include "vstgui/cfont.h"

// The toolkit font the font wrapper makes. Reference counted as every font
// description, so a draw context that still uses it keeps it alive.
class CQorFontDesc : public VSTGUI::CFontDesc
{
public:
    CQorFontDesc(const char* name, double size, int style) : VSTGUI::CFontDesc(name, size, style) {}
};

namespace Brelvik
{
// A QorFont over one CQorFontDesc. The wrapper holds exactly one reference to
// its description; every remember and forget of the wrapper is mirrored on it,
// so the description outlives the wrapper only where a draw context took a
// reference of its own.
class CQorFontWrapper : public QorFont
{
public:
    // A null name makes an empty wrapper.
    CQorFontWrapper(const char* name, double size, int style);
    ~CQorFontWrapper() override = default;
    CQorFontWrapper(const CQorFontWrapper&) = delete;
    CQorFontWrapper& operator=(const CQorFontWrapper&) = delete;

    void remember() override;
    void forget() override;
    const char* getName() override;
    double getSize() override;

    VSTGUI::CFontDesc* getFontDesc() const { return font.get(); }

private:
    HeldReference<CQorFontDesc> font;
};
} // namespace Brelvik
