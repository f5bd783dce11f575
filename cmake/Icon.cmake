# The game's icon: the emblem in data/icons/kestrava.svg, rendered at build time to the PNG sizes of
# the hicolor theme and, for the Windows edition, to one multi-size .ico. Included only by the builds
# that use it (KESTRAVA_ICON): the tools run on the build machine, even when the game is cross-compiled.
#
# Defines the target kestrava_icon and these variables:
#   KESTRAVA_ICON_SVG       the scalable emblem
#   KESTRAVA_ICON_SIZES     the rendered sizes in pixels
#   KESTRAVA_ICON_THEME_DIR a hicolor tree: <size>x<size>/apps/kestrava.png
#   KESTRAVA_ICON_ICO       the Windows icon, every size in one file (Windows builds only)
include_guard(GLOBAL)

set(KESTRAVA_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/../data/icons/kestrava.svg)
cmake_path(NORMAL_PATH KESTRAVA_ICON_SVG)
set(KESTRAVA_ICON_SIZES 16 22 24 32 48 64 128 256)
set(KESTRAVA_ICON_THEME_DIR ${CMAKE_BINARY_DIR}/icons/hicolor)
set(KESTRAVA_ICON_ICO ${CMAKE_BINARY_DIR}/icons/kestrava.ico)

# Programs of the build machine, not of a cross-compiler's target root.
find_program(RSVG_CONVERT rsvg-convert NO_CMAKE_FIND_ROOT_PATH REQUIRED)

set(kestrava_icon_pngs)
set(kestrava_icon_ico_parts)
foreach(size IN LISTS KESTRAVA_ICON_SIZES)
    set(png ${KESTRAVA_ICON_THEME_DIR}/${size}x${size}/apps/kestrava.png)
    add_custom_command(OUTPUT ${png}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTRAVA_ICON_THEME_DIR}/${size}x${size}/apps
                       COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${KESTRAVA_ICON_SVG}
                       DEPENDS ${KESTRAVA_ICON_SVG}
                       VERBATIM)
    list(APPEND kestrava_icon_pngs ${png})
    # The large sizes go into the .ico as PNG, which Windows reads and which keeps the file small.
    if(size GREATER_EQUAL 128)
        list(APPEND kestrava_icon_ico_parts --raw=${png})
    else()
        list(APPEND kestrava_icon_ico_parts ${png})
    endif()
endforeach()

if(NOT WIN32)
    add_custom_target(kestrava_icon ALL DEPENDS ${kestrava_icon_pngs})
    return()
endif()

find_program(ICOTOOL icotool NO_CMAKE_FIND_ROOT_PATH REQUIRED)
add_custom_command(OUTPUT ${KESTRAVA_ICON_ICO}
                   COMMAND ${ICOTOOL} --create --output ${KESTRAVA_ICON_ICO} ${kestrava_icon_ico_parts}
                   DEPENDS ${kestrava_icon_pngs}
                   COMMENT "Rendering the icon"
                   VERBATIM)
add_custom_target(kestrava_icon ALL DEPENDS ${KESTRAVA_ICON_ICO})
