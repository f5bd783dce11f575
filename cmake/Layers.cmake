# Keeps each layer to the layers below it and each platform to itself. The console core (src/console)
# includes nothing above it; the rules (characters, combat, campaign) the core alone; the pieces platforms
# share (src/platform_kit) the core alone; the session (src/app) no platform; and a platform neither the
# rules, nor the session, nor another platform. Every other folder of src/ is a platform, so a new one is
# guarded as soon as it exists. For the targets named, each header a layer must not include is shadowed by
# one that stops the build with an error. And the layers below the platforms make no call to the operating
# system: after each is built, every symbol it leaves to others must be one of the C++ runtime's or of the
# few C library functions that only compute.
include_guard(GLOBAL)

set(kestrava_layer_guards ${CMAKE_BINARY_DIR}/layer_guards)
file(REMOVE_RECURSE ${kestrava_layer_guards}) # made afresh, so a header gone or moved leaves no shadow
set(kestrava_layer_folders console characters combat campaign app platform_kit)

# Shadows every header of `folders` (below src) in the guard folder named `set`.
function(kestrava_shadow_headers set what)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src ${ARGN})
    foreach(header IN LISTS headers)
        file(CONFIGURE OUTPUT ${kestrava_layer_guards}/${set}/${header}
             CONTENT "#error \"${header} is ${what}: ${set} must not include it\"\n")
    endforeach()
endfunction()

file(GLOB src_folders LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/*)
set(kestrava_platform_folders "")
foreach(folder IN LISTS src_folders)
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${folder} AND NOT folder IN_LIST kestrava_layer_folders)
        list(APPEND kestrava_platform_folders ${folder})
    endif()
endforeach()
# Each platform's headers, shadowed for every other layer and for every other platform.
foreach(platform IN LISTS kestrava_platform_folders)
    foreach(reader IN ITEMS core rules session platform_kit ${kestrava_platform_folders})
        if(NOT reader STREQUAL platform)
            kestrava_shadow_headers(${reader} "a platform's" ${PROJECT_SOURCE_DIR}/src/${platform}/*.hpp)
        endif()
    endforeach()
endforeach()
foreach(reader IN ITEMS core rules platform_kit ${kestrava_platform_folders})
    kestrava_shadow_headers(${reader} "the session's" ${PROJECT_SOURCE_DIR}/src/app/*.hpp)
endforeach()
foreach(reader IN ITEMS core platform_kit ${kestrava_platform_folders})
    kestrava_shadow_headers(${reader} "the game's rules'" ${PROJECT_SOURCE_DIR}/src/characters/*.hpp
                            ${PROJECT_SOURCE_DIR}/src/combat/*.hpp ${PROJECT_SOURCE_DIR}/src/campaign/*.hpp)
endforeach()
foreach(reader IN ITEMS core rules session)
    kestrava_shadow_headers(${reader} "the platforms' own" ${PROJECT_SOURCE_DIR}/src/platform_kit/*.hpp)
endforeach()

# The symbols a library may leave to others besides those of the libraries below it: the C++ runtime's,
# the sanitizers', C functions that touch nothing outside the program, and the standard wall clock
# (std::time, which the random generator seeds from).
set(kestrava_os_free_symbols
    "^(_ZN?K?S[tabsiod]|_ZSt|_ZN9__gnu_cxx|_ZTVN10__cxxabiv|_ZT[ISV]S[tabsiod]|_Zn[wa]|_Zd[la]|__cxa_|__gxx_personality|_Unwind_|__dso_handle|__stack_chk_|__asan|__ubsan|__sanitizer|__sancov|__lsan|_GLOBAL_OFFSET_TABLE_|__assert_fail$|(memchr|memcmp|memcpy|memmove|memset|strlen|strtod|snprintf|llround|lround|time)$)")

# layer: core, rules, session, platform_kit or a platform's folder name. `below`: for the core and the
# rules, the libraries whose symbols the target may use besides the system-free ones.
function(kestrava_guard_layer target layer)
    set(below ${ARGN})
    # A layer that may include every header (none shadowed) has no guard folder.
    if(IS_DIRECTORY ${kestrava_layer_guards}/${layer})
        target_include_directories(${target} BEFORE PRIVATE ${kestrava_layer_guards}/${layer})
    endif()
    if(layer MATCHES "^(core|rules)$" AND CMAKE_NM AND NOT WIN32 AND NOT EMSCRIPTEN)
        set(below_files "")
        foreach(library IN LISTS below)
            list(APPEND below_files $<TARGET_FILE:${library}>)
        endforeach()
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DLIBRARY=$<TARGET_FILE:${target}>
                    "-DBELOW=${below_files}" "-DALLOWED=${kestrava_os_free_symbols}"
                    -P ${PROJECT_SOURCE_DIR}/cmake/CheckOsCalls.cmake
            VERBATIM)
        foreach(library IN LISTS below)
            add_dependencies(${target} ${library})
        endforeach()
    endif()
endfunction()
