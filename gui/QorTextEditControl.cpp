#include "QorTextEditControl.h"

#include "QorEngineView.h"

#include <cstddef>

namespace
{
void copyText(char* target, const char* source)
{
    if (!source) source = "";
    std::size_t n = 0;
    for (; n < QorTextEditControl::TextSize - 1 && source[n]; ++n)
        target[n] = source[n];
    target[n] = '\0';
}
} // namespace

QorTextEditControl::QorTextEditControl(const QorRect& rect, std::int32_t tag)
    : QorBaseControl(rect, tag, nullptr, ControlTypeTextEdit), currentText(new char[TextSize]()),
      previousText(new char[TextSize]())
{
}

QorTextEditControl::~QorTextEditControl()
{
    delete[] currentText;
    delete[] previousText;
}

void QorTextEditControl::setText(const char* text)
{
    // The view answers a new text by handing it back here.
    if (reentry) return;
    reentry = 1;
    // Copied first: `text` may be the view's own string, which the view
    // replaces below.
    char incoming[TextSize];
    copyText(incoming, text);
    if (auto* textView = dynamic_cast<QorEngineTextEdit*>(view)) textView->setText(incoming);
    copyText(previousText, currentText);
    copyText(currentText, incoming);
    reentry = 0;
}
