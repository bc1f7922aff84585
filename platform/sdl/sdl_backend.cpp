#include "platform/sdl_backend.h"

void InstallSdlBackend() {}
