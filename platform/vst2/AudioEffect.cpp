/*
 * Hands a host a VST 2.4 effect record and routes it back to the object. The record's function
 * pointers recover the AudioEffect from its object field. The dispatcher checks the host's
 * pointers and ranges, then turns each opcode into one virtual operation. The object owns its
 * editor, and effClose ends the object's life from inside the dispatcher.
 */
#include "AudioEffect.h"

#include "AEffEditor.h"

#include <cstdint>
#include <cstring>

namespace
{
// A null record, or one whose object field the destructor has cleared, yields null, so every
// callback below answers 0 or does nothing.
AudioEffect* effectOf(AEffect* e)
{
    return e ? static_cast<AudioEffect*>(e->object) : nullptr;
}

VstIntPtr dispatchEffect(AEffect* e, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                         float opt)
{
    AudioEffect* effect = effectOf(e);
    return effect ? effect->dispatcher(opcode, index, value, ptr, opt) : 0;
}

void setParameterOf(AEffect* e, VstInt32 index, float value)
{
    if (AudioEffect* effect = effectOf(e)) effect->setParameter(index, value);
}

float getParameterOf(AEffect* e, VstInt32 index)
{
    AudioEffect* effect = effectOf(e);
    return effect ? effect->getParameter(index) : 0.0f;
}

void processReplacingOf(AEffect* e, float** inputs, float** outputs, VstInt32 frames)
{
    if (AudioEffect* effect = effectOf(e)) effect->processReplacing(inputs, outputs, frames);
}

void processDoubleReplacingOf(AEffect* e, double** inputs, double** outputs, VstInt32 frames)
{
    if (AudioEffect* effect = effectOf(e)) effect->processDoubleReplacing(inputs, outputs, frames);
}

// Accumulating processing is not offered; a host that still calls it gets silence.
void processAccumulatingOf(AEffect*, float**, float**, VstInt32) {}
} // namespace

AudioEffect::AudioEffect(audioMasterCallback audioMaster, VstInt32 numPrograms, VstInt32 numParams)
    : audioMaster(audioMaster), numPrograms(numPrograms), numParams(numParams)
{
    // Zeroing first leaves every field not set below, such as flags and initialDelay, at 0 until a
    // setter changes it.
    std::memset(&cEffect, 0, sizeof cEffect);
    cEffect.magic = kEffectMagic;
    cEffect.dispatcher = dispatchEffect;
    // The accumulating slot gets the no-op, while both replacing slots reach the object; the flags
    // the subclass sets announce which of those the host may use.
    cEffect.process = processAccumulatingOf;
    cEffect.setParameter = setParameterOf;
    cEffect.getParameter = getParameterOf;
    cEffect.numPrograms = numPrograms;
    cEffect.numParams = numParams;
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.ioRatio = 1.0f;
    cEffect.object = this;
    cEffect.uniqueID = vstFourCharCode('N', 'o', 'E', 'f');
    cEffect.version = 1;
    cEffect.processReplacing = processReplacingOf;
    cEffect.processDoubleReplacing = processDoubleReplacingOf;
}

AudioEffect::~AudioEffect()
{
    delete editor;
    // A host that calls through a stale record reaches nobody.
    cEffect.object = nullptr;
}

void AudioEffect::setEditor(AEffEditor* newEditor)
{
    // Passing the current editor again must not delete the one being installed; passing null
    // deletes the old one and clears effFlagsHasEditor.
    if (newEditor == editor) return;
    delete editor;
    editor = newEditor;
    setFlag(effFlagsHasEditor, editor != nullptr);
}

VstIntPtr AudioEffect::callHost(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                float opt)
{
    // The record's own address goes with every call so the host can tell which effect calls;
    // without a callback the answer is 0.
    return audioMaster ? audioMaster(&cEffect, opcode, index, value, ptr, opt) : 0;
}

VstInt32 AudioEffect::getMasterVersion()
{
    VstIntPtr version = callHost(audioMasterVersion);
    // Answers outside 1 to INT32_MAX, such as a negative number or a missing host's 0, give 0
    // rather than a truncated version.
    return version > 0 && version <= INT32_MAX ? static_cast<VstInt32>(version) : 0;
}

void AudioEffect::setParameterAutomated(VstInt32 index, float value)
{
    setParameter(index, value);
    callHost(audioMasterAutomate, index, 0, nullptr, value);
}

VstIntPtr AudioEffect::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr,
                                  float opt)
{
    char* text = static_cast<char*>(ptr);
    switch (opcode)
    {
    case effOpen:
        open();
        return 0;
    case effClose:
        close();
        // After delete this no member may be touched, so the result is a literal.
        delete this;
        return 1;
    case effSetProgram:
        // Only 0 to numPrograms - 1 reach setProgram; with numPrograms 3, a value of 3 or -1
        // leaves the current program.
        if (value >= 0 && value < numPrograms) setProgram(static_cast<VstInt32>(value));
        return 0;
    case effGetProgram:
        return getProgram();
    case effSetProgramName:
        if (text) setProgramName(text);
        return 0;
    case effGetProgramName:
        if (text) getProgramName(text);
        return 0;
    case effGetParamLabel:
        if (text) getParameterLabel(index, text);
        return 0;
    case effGetParamDisplay:
        if (text) getParameterDisplay(index, text);
        return 0;
    case effGetParamName:
        if (text) getParameterName(index, text);
        return 0;
    case effSetSampleRate:
        setSampleRate(opt);
        return 0;
    case effSetBlockSize:
        // A block size of 0, a negative one or one past INT32_MAX is ignored, keeping the previous
        // size (1024 at first).
        if (value > 0 && value <= INT32_MAX) setBlockSize(static_cast<VstInt32>(value));
        return 0;
    case effMainsChanged:
        if (value)
            resume();
        else
            suspend();
        return 0;
    case effEditGetRect:
        if (!editor || !ptr) return 0;
        return editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
    case effEditOpen:
        return editor && editor->open(ptr) ? 1 : 0;
    case effEditClose:
        if (editor) editor->close();
        return 0;
    case effEditIdle:
        if (editor) editor->idle();
        return 0;
    case effGetChunk:
        if (!ptr) return 0;
        // A nonzero index asks for a preset rather than the whole bank; the returned size is
        // whatever the subclass's getChunk reports.
        return getChunk(static_cast<void**>(ptr), index != 0);
    case effSetChunk:
        // The size comes from the host: one that no state of ours can have
        // never reaches the plug-in as a truncated number.
        if (value < 0 || value > INT32_MAX) return -1;
        return setChunk(ptr, static_cast<VstInt32>(value), index != 0);
    default:
        return 0;
    }
}
