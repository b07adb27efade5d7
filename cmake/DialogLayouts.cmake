# The dialog layouts. resources/layouts/layouts.txt holds one block per dialog
# resource; the layout generator (tools/layouts/, a host program built here) writes
# from it one layout class per resource into the build tree and the resource's
# dialog template, which is compiled in beside the templates of resources/dialogs/.
# The generated code is included as "dialogs/layouts/<Layout>.h".

set(MODELYARD_LAYOUT_TABLE ${CMAKE_SOURCE_DIR}/resources/layouts/layouts.txt)
set(MODELYARD_LAYOUT_CODE ${CMAKE_BINARY_DIR}/generated/code)
set(MODELYARD_LAYOUT_TEMPLATES ${CMAKE_BINARY_DIR}/generated/resources)

add_executable(modelyard_layoutgen
    ${CMAKE_SOURCE_DIR}/tools/layouts/LayoutGenerator.cpp
    ${CMAKE_SOURCE_DIR}/tools/layouts/LayoutTable.cpp
    ${CMAKE_SOURCE_DIR}/tools/layouts/LayoutCode.cpp
    ${CMAKE_SOURCE_DIR}/tools/layouts/TemplateArranger.cpp)

# The names of the files come from the dialog lines of the table, read again
# whenever the table changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${MODELYARD_LAYOUT_TABLE})
file(STRINGS ${MODELYARD_LAYOUT_TABLE} layout_heads REGEX "^dialog ")
set(layout_code)
set(layout_templates)
foreach(head IN LISTS layout_heads)
    if(NOT head MATCHES "^dialog ([0-9]+) ([A-Za-z0-9_]+) ")
        message(FATAL_ERROR "layouts.txt: a dialog line without resource and layout: ${head}")
    endif()
    list(APPEND layout_code
        ${MODELYARD_LAYOUT_CODE}/dialogs/layouts/${CMAKE_MATCH_2}.h
        ${MODELYARD_LAYOUT_CODE}/dialogs/layouts/${CMAKE_MATCH_2}.cpp)
    list(APPEND layout_templates ${MODELYARD_LAYOUT_TEMPLATES}/dialogs/${CMAKE_MATCH_1}.txt)
endforeach()

add_custom_command(
    OUTPUT ${layout_code} ${layout_templates}
    COMMAND modelyard_layoutgen layouts ${MODELYARD_LAYOUT_TABLE} ${MODELYARD_LAYOUT_CODE} ${MODELYARD_LAYOUT_TEMPLATES}
    DEPENDS modelyard_layoutgen ${MODELYARD_LAYOUT_TABLE}
    COMMENT "Writing the dialog layouts and their templates"
    VERBATIM)

# One target runs the generator, before any of the targets that use what it writes,
# so that they never run it at the same time.
add_custom_target(modelyard_layouts DEPENDS ${layout_code} ${layout_templates})
target_sources(modelyard_core PRIVATE ${layout_code})
target_include_directories(modelyard_core PUBLIC ${MODELYARD_LAYOUT_CODE})
qt_add_resources(modelyard_core modelyard_layout_templates PREFIX "/"
    BASE ${MODELYARD_LAYOUT_TEMPLATES}
    FILES ${layout_templates}
    OUTPUT_TARGETS layout_resource_targets)
foreach(target IN ITEMS modelyard_core ${layout_resource_targets})
    add_dependencies(${target} modelyard_layouts)
endforeach()

# For the dialog tests: every layout with its row, and observed copies of a few.
function(modelyard_add_layout_catalogue test_target)
    set(catalogue ${CMAKE_BINARY_DIR}/generated/tests/LayoutCatalogue.cpp)
    add_custom_command(
        OUTPUT ${catalogue}
        COMMAND modelyard_layoutgen catalogue ${MODELYARD_LAYOUT_TABLE} ${catalogue} Observed ObservedControl.h ${ARGN}
        DEPENDS modelyard_layoutgen ${MODELYARD_LAYOUT_TABLE}
        COMMENT "Writing the catalogue of the dialog layouts for the tests"
        VERBATIM)
    add_custom_target(${test_target}_catalogue DEPENDS ${catalogue})
    add_dependencies(${test_target} ${test_target}_catalogue)
    target_sources(${test_target} PRIVATE ${catalogue})
    target_include_directories(${test_target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/dialogs)
endfunction()

# The generator names every fault of a table by its line (and writes nothing).
set(layout_faults ${CMAKE_SOURCE_DIR}/tests/dialogs/data)
add_test(NAME layoutgen.faulty_table
    COMMAND modelyard_layoutgen layouts ${layout_faults}/faulty-table.txt
        ${CMAKE_BINARY_DIR}/faulty-layouts/code ${CMAKE_BINARY_DIR}/faulty-layouts/resources)
set_tests_properties(layoutgen.faulty_table PROPERTIES PASS_REGULAR_EXPRESSION
    "line 3: unknown kind 'checkboxes'.*line 5: checkbox 6 is given twice.*line 7: resource 1 or layout SecondLayout given twice.*line 8: only a modeless layout stays hidden.*line 9: a layout name ends with 'Layout'.*line 6: no group box 9 in resource 1.*line 10: no edit 5 to label")
add_test(NAME layoutgen.empty_frame
    COMMAND modelyard_layoutgen layouts ${layout_faults}/empty-frame.txt
        ${CMAKE_BINARY_DIR}/faulty-layouts/code ${CMAKE_BINARY_DIR}/faulty-layouts/resources)
set_tests_properties(layoutgen.empty_frame PROPERTIES PASS_REGULAR_EXPRESSION
    "line 5: group box 11 of resource 5 frames nothing")
add_test(NAME layoutgen.uncaptioned
    COMMAND modelyard_layoutgen layouts ${layout_faults}/uncaptioned.txt
        ${CMAKE_BINARY_DIR}/faulty-layouts/code ${CMAKE_BINARY_DIR}/faulty-layouts/resources)
set_tests_properties(layoutgen.uncaptioned PROPERTIES PASS_REGULAR_EXPRESSION
    "line 3: edit 1 of resource 6 has no caption.*line 4: label 2 of resource 6 shows its '~'.*line 7: listbox 5 of resource 6 has no caption.*line 11: listbox 9 of resource 6 has no caption")
