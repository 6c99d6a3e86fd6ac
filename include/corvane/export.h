/**
 * @file export.h
 * @brief Symbol export and calling-convention macros of the public interface.
 *
 * Only what carries CORVANE_API leaves the library; everything else stays hidden.
 */
#ifndef CORVANE_EXPORT_H
#define CORVANE_EXPORT_H

/**
 * @def CORVANE_API
 * Marks a class or function that the library exports: dllexport while the library itself is
 * built and dllimport for its users on Windows, default visibility elsewhere.
 */
/**
 * @def CORVANE_CALL
 * Calling convention of the plain C exports: __cdecl on Windows, the platform's own elsewhere.
 */
#if defined(_WIN32)
#if defined(CORVANE_BUILDING_LIBRARY)
#define CORVANE_API __declspec(dllexport)
#else
#define CORVANE_API __declspec(dllimport)
#endif
#define CORVANE_CALL __cdecl
#else
#define CORVANE_API __attribute__((visibility("default")))
#define CORVANE_CALL
#endif

/**
 * @def CORVANE_REVERSED_OVERLOADS
 * 1 under Microsoft's compiler, else 0. Microsoft's C++ ABI lays overloaded virtual functions out
 * in the reverse order of their declaration. Classes whose slot order is fixed declare such pairs
 * in the opposite order there, so that every compiler finds each operation in the same slot.
 */
#if defined(_MSC_VER)
#define CORVANE_REVERSED_OVERLOADS 1
#else
#define CORVANE_REVERSED_OVERLOADS 0
#endif

#endif /* CORVANE_EXPORT_H */
