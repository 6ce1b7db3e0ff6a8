/*
 * Provides drawing helpers shared by the panels: a rounded rectangle drawn as a single polygon, a
 * fixed width for each glyph, and shortening of text to fit a width using those widths.
 * fitTextToWidth() measures only through glyphWidth(), so any change to the table changes where
 * labels get cut.
 */
#include "PresetBarDrawing.h"

#include "QorDrawContext.h"

#include <cmath>
#include <cstring>

void drawRoundRect(const QorRect& rect, int style, QorDrawContext* context, double radius)
{
    if (!context) return;
    const double pi = 3.14159265358979323846;
    const double l = rect.left, t = rect.top, r = rect.right, b = rect.bottom, R = radius;
    // The count is 41: the start point, four arcs of 8 points, eight straight-edge points, and a
    // copy of the start point that closes the shape.
    QorPoint points[41];
    int n = 0;
    // Eight steps of pi/16 from the given start angle around a corner centre;
    // y grows downwards, hence the minus on the sine.
    auto arc = [&](double cx, double cy, double start)
    {
        for (int k = 1; k <= 8; ++k)
        {
            const double a = start + k * pi / 16.0;
            // Example: with R = 10, the top-left arc starts at angle pi/2 and ends at pi. Its last
            // point is (l, t+R), where the left edge begins.
            points[n++] = QorPoint{cx + R * std::cos(a), cy - R * std::sin(a)};
        }
    };
    points[n++] = QorPoint{l + R, t};
    arc(l + R, t + R, pi / 2.0);
    points[n++] = QorPoint{l, t + R};
    points[n++] = QorPoint{l, b - R};
    arc(l + R, b - R, pi);
    points[n++] = QorPoint{l + R, b};
    points[n++] = QorPoint{r - R, b};
    arc(r - R, b - R, 3.0 * pi / 2.0);
    points[n++] = QorPoint{r, b - R};
    points[n++] = QorPoint{r, t + R};
    arc(r - R, t + R, 0.0);
    points[n++] = QorPoint{r - R, t};
    points[n++] = points[0];
    context->drawPolygon(points, n, style);
}

int glyphWidth(signed char character)
{
    switch (character)
    {
    case '\0':
        return 0;
    case 'i':
    case 'l':
        return 3;
    case ' ':
    case '.':
    case 'I':
    case 'f':
    case 'j':
        return 4;
    case '!':
    case '(':
    case ')':
    case '-':
    case '[':
    case ']':
    case 'r':
    case 't':
        return 5;
    case '*':
        return 6;
    case '<':
    case '>':
    case '?':
    case '_':
    case 'b':
    case 'g':
    case 'h':
    case 'o':
    case 'p':
    case 'u':
    case 'z':
        return 8;
    case 'B':
    case 'C':
    case 'E':
    case 'F':
    case 'N':
    case 'S':
    case 'T':
    case 'X':
    case 'Z':
    case 'a':
        return 9;
    case 'A':
    case 'D':
    case 'H':
    case 'K':
    case 'O':
    case 'P':
    case 'Q':
    case 'R':
    case 'U':
    case 'V':
    case 'Y':
        return 10;
    case 'G':
    case 'm':
    case 'w':
        return 11;
    case 'M':
        return 12;
    case 'W':
        return 14;
    case '@':
        return 15;
    default:
        // Digits are 8 wide. Any other character is 7, including bytes above 127, which arrive
        // here as negative values.
        return character >= '0' && character <= '9' ? 8 : 7;
    }
}

void fitTextToWidth(char* text, double width)
{
    if (!text) return;
    constexpr unsigned kWidestGlyph = 14;
    constexpr size_t kMaxLength = 63;
    // Clamping the width to the range 0 to 1e9 keeps the cast to unsigned defined, and a NaN width
    // becomes 0.
    if (!(width > 0.0)) width = 0.0;
    if (width > 1e9) width = 1e9;
    const unsigned room = static_cast<unsigned>(width + 0.5);
    const size_t n = strnlen(text, kMaxLength);
    // This is a quick accept. If every character could be the widest glyph and still fit, the text
    // is left alone without measuring. Only the first 63 characters are counted.
    if (kWidestGlyph * n <= room) return;

    // The tail keeps 9 characters, or half of a shorter text. A 6-character text keeps 3.
    const size_t kept = n > 9 ? 9 : n / 2;
    unsigned tailWidth = 0;
    for (size_t k = n - kept; k < n; ++k)
        tailWidth += glyphWidth(static_cast<signed char>(text[k]));
    // A tail wider than the whole room leaves nothing to shorten towards.
    if (tailWidth > room + glyphWidth('.')) return;
    // Trace with width 100 and "Deep Bass Growl Patch" (21 characters): the tail "owl Patch"
    // measures 65, so the head gets 100 - 65 + 4 = 39.
    const unsigned headRoom = room - tailWidth + glyphWidth('.');
    if (n == kept) return;

    unsigned sum = 0;
    size_t cut = n;
    for (size_t i = 0; i < n - kept; ++i)
    {
        sum += glyphWidth(static_cast<signed char>(text[i]));
        // Continuing the trace, "Deep " adds up to 36, and 'B' raises the sum to 45, which reaches
        // 39 at i = 5. The cut is at 5, and the result is "De...owl Patch".
        if (sum >= headRoom)
        {
            cut = i;
            break;
        }
    }
    if (cut == n) return;

    char tail[kMaxLength + 1];
    std::memcpy(tail, text + n - kept, kept);
    tail[kept] = '\0';
    text[cut] = '\0';
    // When the cut is at 3 or less, there is no room for the dots, so the head and tail are joined
    // directly.
    if (cut > 3) std::memcpy(text + cut - 3, "...", 3);
    std::memcpy(text + cut, tail, kept + 1);
}
