// The single instance of the process state.
#include "ProcessState.h"

ProcessState &TheProcessState()
{
    static ProcessState instance;
    return instance;
}

void ResetProcessState()
{
    TheProcessState() = ProcessState{};
}
