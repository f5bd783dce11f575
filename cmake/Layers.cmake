# Keeps each layer to the layers below it. A file of the rules that includes a header of a platform or of
# the session, or a file of the console core that includes one of those or of the rules, fails to compile:
# for the targets named, each such header is shadowed by one that stops the build with an error. And the
# layers below the platforms make no call to the operating system: after each is built, every symbol it
# leaves to others must be one of the C++ runtime's or of the few C library functions that only compute.
include_guard(GLOBAL)

set(kestrava_layer_guards ${CMAKE_BINARY_DIR}/layer_guards)

# Shadows every header of `folders` (below src) in the guard folder named `set`.
function(kestrava_shadow_headers set what)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src ${ARGN})
    foreach(header IN LISTS headers)
        file(CONFIGURE OUTPUT ${kestrava_layer_guards}/${set}/${header}
             CONTENT "#error \"${header} is ${what}: the layers below it must not include it\"\n")
    endforeach()
endfunction()
kestrava_shadow_headers(platforms "a platform's"
    ${PROJECT_SOURCE_DIR}/src/posix/*.hpp ${PROJECT_SOURCE_DIR}/src/windows/*.hpp ${PROJECT_SOURCE_DIR}/src/web/*.hpp)
kestrava_shadow_headers(session "the session's" ${PROJECT_SOURCE_DIR}/src/app/*.hpp)
kestrava_shadow_headers(rules "the game's rules'"
    ${PROJECT_SOURCE_DIR}/src/characters/*.hpp ${PROJECT_SOURCE_DIR}/src/combat/*.hpp
    ${PROJECT_SOURCE_DIR}/src/campaign/*.hpp)

# The symbols a library may leave to others besides those of the libraries below it: the C++ runtime's,
# the sanitizers', C functions that touch nothing outside the program, and the standard wall clock
# (std::time, which the random generator seeds from).
set(kestrava_os_free_symbols
    "^(_ZN?K?S[tiao]|_ZSt|_ZN9__gnu_cxx|_ZTVN10__cxxabiv|_ZT[ISV]St|_Zn[wa]|_Zd[la]|__cxa_|__gxx_personality|_Unwind_|__dso_handle|__stack_chk_|__asan|__ubsan|__sanitizer|__sancov|__lsan|_GLOBAL_OFFSET_TABLE_|__assert_fail$|(memchr|memcmp|memcpy|memmove|memset|strlen|strtod|snprintf|llround|lround|time)$)")

# layer: rules (no platform, no session) or core (no platform, no session, no rules). `below`: the
# libraries whose symbols the target may use.
function(kestrava_guard_layer target layer)
    set(below ${ARGN})
    target_include_directories(${target} BEFORE PRIVATE ${kestrava_layer_guards}/platforms
                               ${kestrava_layer_guards}/session)
    if(layer STREQUAL "core")
        target_include_directories(${target} BEFORE PRIVATE ${kestrava_layer_guards}/rules)
    endif()
    if(CMAKE_NM AND NOT WIN32 AND NOT EMSCRIPTEN)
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
