#include "OpenEditorList.h"

#include <algorithm>
#include <vector>

namespace
{
// Not a static object: a host may close an editor, and so take it off the
// list, after the module's static objects are gone (from its exit handler).
// Made with the first entry and gone with the last, so an unloaded module
// leaves nothing behind.
std::vector<QorMasterGraphicalEngine*>* list = nullptr;
} // namespace

void OpenEditorList::append(QorMasterGraphicalEngine* editor)
{
    if (!list) list = new std::vector<QorMasterGraphicalEngine*>();
    list->push_back(editor);
}

void OpenEditorList::remove(QorMasterGraphicalEngine* editor)
{
    if (!list) return;
    auto it = std::find(list->begin(), list->end(), editor);
    if (it != list->end()) list->erase(it);
    if (!list->empty()) return;
    delete list;
    list = nullptr;
}

int OpenEditorList::size()
{
    return list ? static_cast<int>(list->size()) : 0;
}

QorMasterGraphicalEngine* OpenEditorList::at(int index)
{
    return index >= 0 && index < size() ? (*list)[index] : nullptr;
}
