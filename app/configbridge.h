#pragma once
// What the window's start-up needs of the profile files. The profile load and save come with the
// storage layer's profile files; until then the configuration starts from the product
// description's default profile and the default profile file is not written.

struct ConfigBlock;

void loadStartupConfiguration(ConfigBlock& block);
void writeStartupProfileFile();
