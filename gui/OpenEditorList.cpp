#include "OpenEditorList.h"

#include <algorithm>
#include <vector>

namespace
{
std::vector<QorMasterGraphicalEngine*>& editors()
{
    static std::vector<QorMasterGraphicalEngine*> list;
    return list;
}
} // namespace

void OpenEditorList::append(QorMasterGraphicalEngine* editor)
{
    editors().push_back(editor);
}

void OpenEditorList::remove(QorMasterGraphicalEngine* editor)
{
    auto& list = editors();
    auto it = std::find(list.begin(), list.end(), editor);
    if (it != list.end()) list.erase(it);
}

int OpenEditorList::size()
{
    return static_cast<int>(editors().size());
}

QorMasterGraphicalEngine* OpenEditorList::at(int index)
{
    auto& list = editors();
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : nullptr;
}
