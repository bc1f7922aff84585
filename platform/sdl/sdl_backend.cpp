/*
 * Builds one SdlKit on the first call and installs it until program exit.
 */
#include "platform/sdl_backend.h"

#include "sdl_kit.h"

void InstallSdlBackend()
{
    static SdlKit kit;
    InstallKitBackend(&kit);
}
