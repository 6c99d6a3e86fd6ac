#pragma once
// Marks what the simulation library exports. The faces and the tests share one copy of its state,
// so it is a shared library everywhere.

#if defined(_WIN32)
#if defined(CORVANE_SIM_BUILDING)
#define SIM_API __declspec(dllexport)
#else
#define SIM_API __declspec(dllimport)
#endif
#else
#define SIM_API __attribute__((visibility("default")))
#endif
