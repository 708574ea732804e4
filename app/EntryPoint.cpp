/*
 * Entry point: sets up standard streams and desktop services before percent_main runs.
 */
#include "app/Module.h"
#include "framework/platform/DesktopServices.h"
#include "framework/platform/StandardStreams.h"

int main()
{
    fw::guardStandardStreams();
    fw::provideDesktopServices(fw::makeDesktopServices);
    return percent_main();
}
