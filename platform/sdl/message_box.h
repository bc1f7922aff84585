// A modal box with an OK button where a display exists; otherwise the text
// goes to standard error.
#pragma once

void ShowKitMessage(const char* text, const char* caption);
