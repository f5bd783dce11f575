# A platform is one folder of src/ (posix, windows, web, plain): everything the game needs from its system,
# behind the table of console/platform.hpp. Its CMakeLists.txt registers it with one call,
#
#   kestrava_add_platform(NAME <folder> SOURCES <its .cpp files> [LIBRARIES <what they link>]
#                         [TESTS <folders with its own suites: of its own folder, or of tests/>])
#
# which builds it as `kestrava_platform_<folder>` and keeps it from including the rules, the session or
# another platform (cmake/Layers.cmake). KESTRAVA_PLATFORM picks the folder this build's game is made
# with: its library is `kestrava_platform`, and its suites join the tests.
include_guard(GLOBAL)
include(Layers)

if(WIN32)
    set(default_platform windows)
elseif(EMSCRIPTEN)
    set(default_platform web)
else()
    set(default_platform posix)
endif()
set(KESTRAVA_PLATFORM ${default_platform} CACHE STRING "The folder of src/ whose platform the game is built for")
set_property(CACHE KESTRAVA_PLATFORM PROPERTY STRINGS ${kestrava_platform_folders})
if(NOT KESTRAVA_PLATFORM IN_LIST kestrava_platform_folders)
    message(FATAL_ERROR "KESTRAVA_PLATFORM: no platform folder src/${KESTRAVA_PLATFORM} "
                        "(there are: ${kestrava_platform_folders})")
endif()

function(kestrava_add_platform)
    cmake_parse_arguments(PARSE_ARGV 0 platform "" NAME "SOURCES;LIBRARIES;TESTS")
    set(library kestrava_platform_${platform_NAME})
    add_library(${library} STATIC ${platform_SOURCES})
    target_link_libraries(${library} PUBLIC kestrava_core PRIVATE kestrava_warnings ${platform_LIBRARIES})
    kestrava_guard_layer(${library} ${platform_NAME})
    if(platform_NAME STREQUAL KESTRAVA_PLATFORM)
        add_library(kestrava_platform INTERFACE)
        target_link_libraries(kestrava_platform INTERFACE ${library})
        set(suites)
        foreach(suite IN LISTS platform_TESTS)
            if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${suite})
                list(APPEND suites ${CMAKE_CURRENT_SOURCE_DIR}/${suite})
            else()
                list(APPEND suites ${PROJECT_SOURCE_DIR}/tests/${suite})
            endif()
        endforeach()
        set_property(GLOBAL PROPERTY kestrava_platform_tests ${suites})
    endif()
endfunction()
