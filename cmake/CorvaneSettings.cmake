# Service hosts and the log-upload client constant. All are empty by default: a request to an empty
# host fails at once as "no reply". Packagers set them for their own collectors.
set(CORVANE_LOG_COLLECTOR_HOST "" CACHE STRING "Host of the log-text collector")
set(CORVANE_LOG_UPLOAD_CONSTANT "" CACHE STRING "13-character client constant of the log-text upload signature")
set(CORVANE_TELEMETRY_HOST "" CACHE STRING "Host of the telemetry collector")
set(CORVANE_AUTH_SERVICE_HOST "" CACHE STRING "Host of the authorisation service")
set(CORVANE_TIME_SERVICE_HOST "" CACHE STRING "Host of the server-time service")
set(CORVANE_SIGNALLING_HOST "" CACHE STRING "Signalling server of engine type 7")
set(CORVANE_SIGNALLING_BACKUP_HOST "" CACHE STRING "Backup signalling server of engine type 7")
set(CORVANE_VENDOR_LOG_SERVER_HOST "" CACHE STRING "Log server of engine type 7")
