# What the tests that drive the site in chromium need: node 20 or later
# (playwright-core wants it; Debian 12's own is 18) and npm, and chromium.
# web_node_modules(NAME DIR) adds a test and fixture NAME that installs the
# locked playwright-core of tests/web into DIR/node_modules (npm ci installs
# exactly the locked version, and takes it from npm's cache when there).
# web_browser_test(NAME COMMAND...) adds a test that drives chromium; where
# this machine lacks node, npm or chromium, the test is skipped, saying
# what to install (WEB_TESTS_MISSING, or no chromium when it runs).
find_program(NODE node)
find_program(NPM npm)
set(WEB_TESTS_MISSING "")
if(NOT NODE OR NOT NPM)
  set(WEB_TESTS_MISSING "node and npm are not installed: install Debian's nodejs and npm (node 20 or later)")
else()
  execute_process(COMMAND ${NODE} --version OUTPUT_VARIABLE node_version OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REGEX REPLACE "^v([0-9]+).*" "\\1" node_major "${node_version}")
  if(node_major LESS 20)
    set(WEB_TESTS_MISSING "the site's tests need node 20 or later (playwright-core); ${NODE} is ${node_version}")
  endif()
endif()
if(WEB_TESTS_MISSING)
  message(STATUS "The browser's tests will be skipped: ${WEB_TESTS_MISSING}")
endif()

function(web_node_modules name dir)
  if(WEB_TESTS_MISSING)
    return()
  endif()
  set(source ${PROJECT_SOURCE_DIR}/tests/web)
  add_test(NAME ${name}
    COMMAND sh -c "mkdir -p '${dir}' && cp '${source}/package.json' '${source}/package-lock.json' '${dir}/' && \
cd '${dir}' && '${NPM}' ci --prefer-offline --no-audit --no-fund --loglevel=error")
  set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${name} TIMEOUT 300)
endfunction()

function(web_browser_test name)
  add_test(NAME ${name} COMMAND sh ${PROJECT_SOURCE_DIR}/tests/web/unless-missing "${WEB_TESTS_MISSING}" ${ARGN})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
endfunction()
