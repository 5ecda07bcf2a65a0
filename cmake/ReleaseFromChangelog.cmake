# debian/changelog is the one place a release is written down. Its newest
# entry gives the version (NUKUTAMA_VERSION) and the release date
# (NUKUTAMA_RELEASE_DATE, YYYY-MM-DD) that the program, its manual page and
# its software-centre record show.
set(changelog ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})

file(STRINGS ${changelog} heading LIMIT_COUNT 1 ENCODING UTF-8)
if(NOT heading MATCHES "^nukutama \\(([0-9]+(\\.[0-9]+)*)\\) ")
    message(FATAL_ERROR "debian/changelog starts '${heading}', not 'nukutama (VERSION) …'")
endif()
set(NUKUTAMA_VERSION ${CMAKE_MATCH_1})

# The entry's trailer line carries an RFC 5322 date: "Fri, 18 Dec 2026 12:00:00 +0000".
file(STRINGS ${changelog} trailer REGEX "^ -- " LIMIT_COUNT 1 ENCODING UTF-8)
if(NOT trailer MATCHES "  [A-Z][a-z][a-z], ([0-9]?[0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    message(FATAL_ERROR "debian/changelog's first entry has no date: '${trailer}'")
endif()
set(day ${CMAKE_MATCH_1})
set(month_name ${CMAKE_MATCH_2})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${month_name} month)
if(month LESS 0)
    message(FATAL_ERROR "debian/changelog's first entry has no month: '${trailer}'")
endif()
# Two digits each: 100 + n, less its leading 1.
math(EXPR month "101 + ${month}")
math(EXPR day "100 + ${day}")
string(SUBSTRING ${month} 1 2 month)
string(SUBSTRING ${day} 1 2 day)
set(NUKUTAMA_RELEASE_DATE ${year}-${month}-${day})
