// Installs the SDL2 backend of the kit for the life of the program.
#pragma once

void InstallSdlBackend();
