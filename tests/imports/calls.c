/* A program that calls one Windows function, chosen when it is compiled, so
 * that the import check can be held against programs that must pass it and
 * programs that must fail it. The functions are declared here: their headers
 * belong to the front end alone. */
#define WINAPI __stdcall

#if defined(CALL_GETTICKCOUNT)
__declspec(dllimport) unsigned long WINAPI GetTickCount(void);
#define CALL() ((int)GetTickCount())
#elif defined(CALL_GETTICKCOUNT64)
__declspec(dllimport) unsigned long long WINAPI GetTickCount64(void);
#define CALL() ((int)GetTickCount64())
#elif defined(CALL_FLSALLOC)
__declspec(dllimport) unsigned long WINAPI FlsAlloc(void *callback);
#define CALL() ((int)FlsAlloc(0))
#elif defined(CALL_WSASTARTUP)
__declspec(dllimport) int WINAPI WSAStartup(unsigned short version, void *data);
#define CALL() WSAStartup(0x202, 0)
#elif defined(CALL_BY_ORDINAL)
__declspec(dllimport) void WINAPI InitCommonControls(void);
#define CALL() (InitCommonControls(), 0)
#else
#error "choose the call with -DCALL_..."
#endif

int main(void) { return CALL() == 12345; }
