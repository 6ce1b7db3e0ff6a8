#pragma once
// The native process procedures of the three components. Each runs one
// block for every instance context from begin up to end; a context is an
// array of kAlgorithmFieldCount pointers indexed by AaxField.

void processProcMono(void* const instancesBegin[], const void* instancesEnd);
void processProcStereo(void* const instancesBegin[], const void* instancesEnd);
void processProcMonoToStereo(void* const instancesBegin[], const void* instancesEnd);

// What custom meter k shows for the processor's output: the value limited to
// 0..1 (NaN and infinities to 0) plus 0.1, or the no-value mark 1.2345679.
float customMeterTap(bool hasValue, double value);
