# dravolin_variant(NAME MAIN WIDGETSET TYPE:NAME=FILE ...): a test-only build
# of the program from the same sources, named Dravolin like the shipped one
# (so its title is the same), with its own platform start-up MAIN on the
# widgetset library WIDGETSET and only the resources listed.
function(dravolin_variant name main widgetset)
  add_executable(${name} ${main})
  target_link_libraries(${name} PRIVATE dravolin_winmain ${widgetset})
  set_target_properties(${name} PROPERTIES OUTPUT_NAME Dravolin WIN32_EXECUTABLE ON
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/${name})
  add_module_resources(${name} ${ARGN})
  add_dependencies(${name} form1_stream)
endfunction()
