#pragma once
// The compiled-in resources (the busy animation ":/skin/loading.gif"). A static library's
// resources register only when asked: call this once before the first use, for example in main.

void initSkinResources();
