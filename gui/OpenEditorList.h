#pragma once

class QorMasterGraphicalEngine;

// The process-wide list of open editors that the idle timer idles in the AAX
// deliverable (the VST deliverables never fill it). Not owning; user-interface
// thread only.
class OpenEditorList
{
public:
    static void append(QorMasterGraphicalEngine* editor);
    // Removes the first entry equal to the editor; later entries move down.
    static void remove(QorMasterGraphicalEngine* editor);
    static int size();
    // Null outside 0..size-1.
    static QorMasterGraphicalEngine* at(int index);
};
