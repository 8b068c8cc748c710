# Helpers of the CTest scripts that run the host program and read what it saved.
# The including script passes -DHOST=zorvi -DSQLITE=sqlite3 -DWORK=folder; every run and every
# data folder named here is inside WORK.

# The host starts the JVM: its sanitizer options.
set(ENV{ASAN_OPTIONS} "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0")

# Runs the host with ARGN in WORK; it must exit with `status`. `out` gets what it printed (its
# lines, then the log), `out`_stdout its lines alone.
function(host_run status out)
  execute_process(COMMAND ${HOST} ${ARGN} WORKING_DIRECTORY ${WORK} TIMEOUT 300
                  RESULT_VARIABLE rc OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)
  if(NOT rc STREQUAL status)
    message(FATAL_ERROR "zorvi ${ARGN} exited with ${rc}, expected ${status}\n${stdout}\n${stderr}")
  endif()
  set(${out} "${stdout}${stderr}" PARENT_SCOPE)
  set(${out}_stdout "${stdout}" PARENT_SCOPE)
endfunction()

# Runs `statement` on the settings database of data folder `data`; `var` gets its output.
function(host_sql data statement var)
  execute_process(COMMAND ${SQLITE} ${WORK}/${data}/settings.sqlite3 "${statement}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot run '${statement}' on ${WORK}/${data}/settings.sqlite3")
  endif()
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

# The stored text of `key`, or "<absent>" for a key without a value.
function(host_setting data key var)
  host_sql(${data} "SELECT value FROM settings WHERE key = '${key}'" value)
  if(value STREQUAL "")
    set(value "<absent>")
  endif()
  set(${var} "${value}" PARENT_SCOPE)
endfunction()

function(host_expect data key wanted)
  host_setting(${data} ${key} value)
  if(NOT value STREQUAL wanted)
    message(FATAL_ERROR "${data}: ${key} is '${value}', expected '${wanted}'")
  endif()
endfunction()

# A data folder made by a first run, then the "key=value" settings of ARGN written into it.
function(host_prepare data)
  host_run(0 ignored --servers --data ${data} --frames 1)
  foreach(pair ${ARGN})
    string(FIND "${pair}" "=" at)
    string(SUBSTRING "${pair}" 0 ${at} key)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${pair}" ${at} -1 value)
    host_sql(${data} "INSERT OR REPLACE INTO settings VALUES('${key}', '${value}')" ignored)
  endforeach()
endfunction()

# A fresh data folder `data` whose settings table holds only the "key=value" pairs of ARGN
# (no first run: a --start-scene run skips the launch).
function(host_seed data)
  file(MAKE_DIRECTORY ${WORK}/${data})
  set(sql "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)")
  foreach(pair ${ARGN})
    string(FIND "${pair}" "=" at)
    string(SUBSTRING "${pair}" 0 ${at} key)
    math(EXPR at "${at} + 1")
    string(SUBSTRING "${pair}" ${at} -1 value)
    string(APPEND sql ";\nINSERT INTO settings VALUES('${key}', '${value}')")
  endforeach()
  file(WRITE ${WORK}/${data}.sql "${sql};\n")
  execute_process(COMMAND ${SQLITE} ${WORK}/${data}/settings.sqlite3 INPUT_FILE ${WORK}/${data}.sql
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot seed ${WORK}/${data}")
  endif()
endfunction()

# host_seed with the language chosen ("selected_language" 0) and the key value pairs of ARGN.
function(host_seed_with_language data)
  set(pairs ${ARGN})
  set(settings selected_language=0)
  while(pairs)
    list(POP_FRONT pairs key value)
    list(APPEND settings "${key}=${value}")
  endwhile()
  host_seed(${data} ${settings})
endfunction()

# The `scene:` lines of a run's output, joined by ';'.
function(host_scenes out text)
  string(REGEX MATCHALL "scene: [A-Za-z]+ tag=[0-9]+" lines "${text}")
  string(JOIN ";" joined ${lines})
  set(${out} "${joined}" PARENT_SCOPE)
endfunction()

# Fails unless the `scene:` lines of run `run` are the list `wanted`.
function(host_expect_scenes run text wanted)
  host_scenes(lines "${text}")
  string(JOIN ";" joined ${wanted})
  if(NOT lines STREQUAL joined)
    message(FATAL_ERROR "run ${run} scenes: ${lines}\nexpected: ${joined}")
  endif()
endfunction()

# `var` gets the text from the first `scene:` line of `scene` on (to the end).
function(host_from_scene var text scene)
  string(FIND "${text}" "scene: ${scene} tag=" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no ${scene} in:\n${text}")
  endif()
  string(SUBSTRING "${text}" ${at} -1 rest)
  set(${var} "${rest}" PARENT_SCOPE)
endfunction()

# `out` gets the final dump of a run's output.
function(host_last_dump out text)
  string(FIND "${text}" "-- end of run" at REVERSE)
  if(at EQUAL -1)
    message(FATAL_ERROR "no final dump:\n${text}")
  endif()
  string(SUBSTRING "${text}" ${at} -1 last)
  set(${out} "${last}" PARENT_SCOPE)
endfunction()

# Fails unless run `run` saved `name` in `data`'s gallery folder with the bytes of `source`
# and the Java side's record (`data`/r.jsonl) holds one gallery scan naming it.
function(host_expect_saved_still run data name source)
  set(saved ${WORK}/${data}/external/Zorvi-Mintalo/${name})
  if(NOT EXISTS ${saved})
    message(FATAL_ERROR "run ${run}: no ${saved}")
  endif()
  file(SHA256 ${saved} savedHash)
  file(SHA256 ${source} sourceHash)
  if(NOT savedHash STREQUAL sourceHash)
    message(FATAL_ERROR "run ${run}: the saved still is not the high-definition picture's bytes")
  endif()
  file(STRINGS ${WORK}/${data}/r.jsonl gallery REGEX "\"name\": \"updateGallery\"")
  list(LENGTH gallery scans)
  if(NOT scans EQUAL 1 OR NOT gallery MATCHES "Zorvi-Mintalo/${name}")
    message(FATAL_ERROR "run ${run}: expected one gallery scan of the saved still:\n${gallery}")
  endif()
endfunction()

# Where `text` first holds `wanted` at or after `from`; fails when it does not.
function(host_find_after text from wanted var)
  string(SUBSTRING "${text}" ${from} -1 rest)
  string(FIND "${rest}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "expected '${wanted}' after offset ${from} in:\n${text}")
  endif()
  math(EXPR at "${at} + ${from}")
  set(${var} ${at} PARENT_SCOPE)
endfunction()
