# Test files compiled alone in the batched unit-test programs: each defines
# a name (a fixture, a counter, a constant) that a file batched with it
# defines too. A new clash shows as a redefinition error; add the file here
# or give its names a prefix of its own.
set(_vntrl_unity_alone
    advisors/problems/problem_figures_test.cpp
    advisors/speech/advice_tables_test.cpp
    dospc/timers_test.cpp
    platform/widgets/list_box_test.cpp
    platform/widgets/text_entry_test.cpp
    platform/widgets/text_view_test.cpp
    platform/windows/window_repaint_golden_test.cpp
    quavr/tracks_test.cpp
    shell/main_loop/start_slot_scenario_test.cpp
    shell/main_loop/start_up_test.cpp
    shell/savegame/save_dialog_test.cpp
    shell/savegame/save_list_test.cpp
    shell/savegame/save_long_file_test.cpp
    shell/savegame/save_slot_test.cpp
    shell/savegame/save_stop_test.cpp
    sim/actors/tile_animations_test.cpp
    tools/fonts/font_resources_test.cpp
    tools/scenes/moving_pictures_test.cpp
    tools/tiles/road_visibility_test.cpp
    tools/tiles/tile_sets_test.cpp
    tools/ui/dialog_menu_bitmaps_test.cpp
    tools/ui/shell_bitmaps_test.cpp
    tools/ui/widget_bitmaps_test.cpp
    view/grown_world_frames_test.cpp
    view/tile_blit_test.cpp
    windows/mapview/mapview_test.cpp
    windows/microview/microview_test.cpp
)
list(TRANSFORM _vntrl_unity_alone PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
set_source_files_properties(${_vntrl_unity_alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
