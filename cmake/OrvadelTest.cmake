# SPDX-FileCopyrightText: 2026 The Orvadel developers
# SPDX-License-Identifier: GPL-2.0-or-later

# orvadel_add_test(NAME <subsystem>.<what>
#                  [TARGET <executable> [SOURCES <file>...] [LIBS <library>...]]
#                  [COMMAND <command> <argument>...] [ARGS <argument>...]
#                  [ENV <VARIABLE=value>...] [LABELS <label>...]
#                  [TIMEOUT <seconds>] [SKIP_RETURN_CODE <code>] [RUN_SERIAL])
#
# One test. With SOURCES the executable TARGET is built from them and linked
# with LIBS; without, TARGET names one built before (a second run of the same
# program). The test runs TARGET with ARGS, or COMMAND when given (which may
# name the target as $<TARGET_FILE:…>). The subsystem, the part of NAME
# before the dot, is a label besides LABELS, so that `ctest -L <subsystem>`
# runs one subsystem's tests. An argument cannot hold a ";": CMake's lists
# would split it in two (a shell script given to sh -c parts its lines with
# newlines instead).
function(orvadel_add_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "RUN_SERIAL" "NAME;TARGET;TIMEOUT;SKIP_RETURN_CODE"
                        "SOURCES;LIBS;COMMAND;ARGS;ENV;LABELS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "orvadel_add_test: unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT arg_NAME MATCHES "^([a-z0-9]+)\\.[a-z0-9_]+$")
    message(FATAL_ERROR "orvadel_add_test: \"${arg_NAME}\" is not <subsystem>.<what> in lower snake case")
  endif()
  set(subsystem ${CMAKE_MATCH_1})
  if(NOT arg_TARGET AND NOT arg_COMMAND)
    message(FATAL_ERROR "orvadel_add_test(${arg_NAME}): neither TARGET nor COMMAND")
  endif()

  if(arg_SOURCES)
    if(NOT arg_TARGET)
      message(FATAL_ERROR "orvadel_add_test(${arg_NAME}): SOURCES without TARGET")
    endif()
    add_executable(${arg_TARGET} ${arg_SOURCES})
    target_link_libraries(${arg_TARGET} PRIVATE ${arg_LIBS})
    # Window tests reach into the generated control structs of the forms,
    # which lie beside the windows that load them.
    set_target_properties(${arg_TARGET} PROPERTIES AUTOUIC_SEARCH_PATHS "${PROJECT_SOURCE_DIR}/app;${PROJECT_SOURCE_DIR}/windows")
  elseif(arg_LIBS)
    message(FATAL_ERROR "orvadel_add_test(${arg_NAME}): LIBS without SOURCES")
  endif()

  if(arg_COMMAND)
    set(command ${arg_COMMAND} ${arg_ARGS})
  else()
    set(command ${arg_TARGET} ${arg_ARGS})
  endif()
  add_test(NAME ${arg_NAME} COMMAND ${command})

  # One call per property: a list value must stay one argument.
  set(labels ${subsystem} ${arg_LABELS})
  list(REMOVE_DUPLICATES labels)
  set_tests_properties(${arg_NAME} PROPERTIES LABELS "${labels}")
  if(arg_ENV)
    set_tests_properties(${arg_NAME} PROPERTIES ENVIRONMENT "${arg_ENV}")
  endif()
  if(arg_TIMEOUT)
    set_tests_properties(${arg_NAME} PROPERTIES TIMEOUT ${arg_TIMEOUT})
  endif()
  if(DEFINED arg_SKIP_RETURN_CODE)
    set_tests_properties(${arg_NAME} PROPERTIES SKIP_RETURN_CODE ${arg_SKIP_RETURN_CODE})
  endif()
  if(arg_RUN_SERIAL)
    set_tests_properties(${arg_NAME} PROPERTIES RUN_SERIAL TRUE)
  endif()
endfunction()
