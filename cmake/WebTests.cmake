# What the tests that drive the site in chromium need: node 20 or later
# (playwright-core wants it; Debian 12's own is 18) and npm, and
# web_node_modules(NAME DIR), a test and fixture NAME that installs the
# locked playwright-core of tests/web into DIR/node_modules (npm ci installs
# exactly the locked version, and takes it from npm's cache when there).
find_program(NODE node REQUIRED)
find_program(NPM npm REQUIRED)
execute_process(COMMAND ${NODE} --version OUTPUT_VARIABLE node_version OUTPUT_STRIP_TRAILING_WHITESPACE)
string(REGEX REPLACE "^v([0-9]+).*" "\\1" node_major "${node_version}")
if(node_major LESS 20)
  message(FATAL_ERROR "The site's tests need node 20 or later; ${NODE} is ${node_version}")
endif()

function(web_node_modules name dir)
  set(source ${PROJECT_SOURCE_DIR}/tests/web)
  add_test(NAME ${name}
    COMMAND sh -c "mkdir -p '${dir}' && cp '${source}/package.json' '${source}/package-lock.json' '${dir}/' && \
cd '${dir}' && '${NPM}' ci --prefer-offline --no-audit --no-fund --loglevel=error")
  set_tests_properties(${name} PROPERTIES FIXTURES_SETUP ${name} TIMEOUT 300)
endfunction()
