#pragma once
// The native process procedures of the three components. Each runs one
// block for every instance context from begin up to end; a context is an
// array of kAlgorithmFieldCount pointers indexed by AaxField.

void processProcMono(void* const instancesBegin[], const void* instancesEnd);
void processProcStereo(void* const instancesBegin[], const void* instancesEnd);
void processProcMonoToStereo(void* const instancesBegin[], const void* instancesEnd);
