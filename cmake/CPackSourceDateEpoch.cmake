# Read by CPack for each generator before it makes its package: the times
# that CPack and the tools it starts write into archives (the .deb's ar
# headers, makensis's installer) come from SOURCE_DATE_EPOCH, not the clock.
set(ENV{SOURCE_DATE_EPOCH} ${CPACK_DRAVOLIN_SOURCE_DATE_EPOCH})
