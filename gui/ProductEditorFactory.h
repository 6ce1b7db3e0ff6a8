#pragma once

class QorBaseEditor;
class QorMasterGraphicalEngine;

// Makes the product's editor for an editor wrapper, which owns and deletes it.
// The product defines it; the editor wrappers only call it.
QorBaseEditor* createProductEditor(QorMasterGraphicalEngine* engine);
