# Generates the tests' locales into LOCALE_DIR with localedef (LOCALEDEF), one
# per name of LOCALES; a locale that cannot be generated is left out.
file(MAKE_DIRECTORY ${LOCALE_DIR})
foreach(loc ${LOCALES})
  execute_process(COMMAND ${LOCALEDEF} -i ${loc} -f UTF-8 ${LOCALE_DIR}/${loc}.UTF-8
                  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
  if(NOT EXISTS ${LOCALE_DIR}/${loc}.UTF-8/LC_MESSAGES)
    message(STATUS "The locale ${loc}.UTF-8 could not be generated (${result})")
  endif()
endforeach()
file(TOUCH ${LOCALE_DIR}/stamp)
