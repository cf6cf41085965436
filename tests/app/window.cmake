# The window under a virtual display: the menu's screenshot shows its balance labels, and the drawing
# tests run with a real GL context.
add_executable(st_png_check ${CMAKE_CURRENT_LIST_DIR}/png_check.cpp)
target_link_libraries(st_png_check PRIVATE stb)

find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN OR NOT TARGET st_desktop)
  message(STATUS "xvfb-run or the window missing: no window tests")
  return()
endif()
set(st_xvfb ${XVFB_RUN} -a -s "-screen 0 1280x720x24")
set(st_shots ${CMAKE_CURRENT_BINARY_DIR}/screenshots)
file(MAKE_DIRECTORY ${st_shots})

# One virtual display at a time: xvfb-run -a can hand the same display to two runs started together.
# Under the sanitizers the window tests keep the address and undefined-behaviour checks but not the leak check
# at exit: its thread-stopping tracer crashes now and then inside itself after a GL process has passed (seen on
# 8-core machines, twice in a row), and the game's own code is leak-checked by the headless tests.
function(st_window_test name)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT 60 RESOURCE_LOCK xvfb)
  if(ST_SANITIZE)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::detect_leaks=0")
  endif()
endfunction()

# scene: build index or name; region: x y w h in the 1280x720 shot where labels must show.
function(st_screenshot_test tag scene x y w h)
  set(png ${st_shots}/${tag}.png)
  st_window_test(window.${tag}_screenshot ${st_xvfb} $<TARGET_FILE:streettuner> --data-dir ${st_shots}/data-${tag}
                 --scene ${scene} --seed 1 --screenshot ${png} --frames 30)
  set_tests_properties(window.${tag}_screenshot PROPERTIES FIXTURES_SETUP shot_${tag})
  add_test(NAME window.${tag}_not_blank COMMAND st_png_check ${png} ${x} ${y} ${w} ${h} 4)
  set_tests_properties(window.${tag}_not_blank PROPERTIES FIXTURES_REQUIRED shot_${tag})
endfunction()

# The balances along the top of the menu: cash, gold and keys (canvas x 1180-1910, y 1000-1060).
st_screenshot_test(menu 0 780 10 490 50)

# The drive-test scene, once the build has it: its speed read-out sits somewhere on screen, so the whole
# picture must be more than sky and ground.
file(GLOB_RECURSE st_scene_srcs ${CMAKE_SOURCE_DIR}/src/scenes/*.cpp)
set(st_have_drive_test FALSE)
foreach(f ${st_scene_srcs})
  file(STRINGS ${f} hit REGEX "\"drive-test\"")
  if(hit)
    set(st_have_drive_test TRUE)
  endif()
endforeach()
if(st_have_drive_test)
  st_screenshot_test(drive_test drive-test 0 0 1280 720)
endif()

st_window_test(window.render ${st_xvfb} $<TARGET_FILE:streettuner_tests> --gtest_filter=WindowRender.*:SpriteWindow.*)
st_window_test(window.looks ${st_xvfb} $<TARGET_FILE:streettuner_tests> --gtest_filter=LooksWindow.*)
st_window_test(window.garage ${st_xvfb} $<TARGET_FILE:streettuner_tests> --gtest_filter=GarageWindow.*)

# House ads drawn over the real race scene.
st_window_test(window.house_ads ${st_xvfb} $<TARGET_FILE:streettuner_tests> --gtest_filter=HouseAdWindow.*)
st_window_test(window.look ${st_xvfb} $<TARGET_FILE:streettuner_tests> --gtest_filter=LookWindow.*)
set_tests_properties(window.look PROPERTIES TIMEOUT 180)
st_window_test(window.showroom ${st_xvfb} $<TARGET_FILE:streettuner_tests> --gtest_filter=ShowroomWindow.*)
# The menu's refusal notices, rewards pages and name panel.
st_window_test(window.menu_notices ${st_xvfb} $<TARGET_FILE:streettuner_tests> --gtest_filter=MenuNoticesWindow.*)
# The longest storable name on the opponent's name tag.
st_window_test(window.name_tag ${st_xvfb} $<TARGET_FILE:streettuner_tests> --gtest_filter=NameTagWindow.*)
