# Keeps the platforms' consoles out of the game's rules and the console core: a file of theirs that
# includes a header of src/posix, src/windows or src/web fails to compile. Each of those
# headers is shadowed, for the targets named, by one that stops the build with an error.
include_guard(GLOBAL)

set(kestrava_platform_header_guards ${CMAKE_BINARY_DIR}/platform_header_guards)
file(GLOB platform_headers CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/src
     ${PROJECT_SOURCE_DIR}/src/posix/*.hpp
     ${PROJECT_SOURCE_DIR}/src/windows/*.hpp
     ${PROJECT_SOURCE_DIR}/src/web/*.hpp)
foreach(header IN LISTS platform_headers)
    file(CONFIGURE OUTPUT ${kestrava_platform_header_guards}/${header}
         CONTENT "#error \"${header} is a platform's console: the rules and the console core must not include it\"\n")
endforeach()

function(kestrava_keep_platform_headers_out target)
    target_include_directories(${target} BEFORE PRIVATE ${kestrava_platform_header_guards})
endfunction()
