// The configuration program: one instance per product and user, one main window.

#include "app/startup.h"

int main(int argc, char** argv)
{
    return runMousecfg(argc, argv);
}
