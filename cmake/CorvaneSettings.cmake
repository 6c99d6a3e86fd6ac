# Service hosts and the log-upload client constant. All are empty by default: a request to an empty
# host fails at once as "no reply". Packagers set them for their own collectors.
set(CORVANE_LOG_COLLECTOR_HOST "" CACHE STRING "Host of the log-text collector")
set(CORVANE_LOG_UPLOAD_CONSTANT "" CACHE STRING "13-character client constant of the log-text upload signature")
