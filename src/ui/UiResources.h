#pragma once

// Registers the icons compiled into the UI library (needed because it is a static library).
void InitUiResources();
