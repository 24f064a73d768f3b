/* A library importing by name (from two libraries) and by ordinal. */
int __stdcall GetTickCount(void);
int WidgetByNumber(int);
int WidgetByName(int);

int Combined(int x) { return GetTickCount() + WidgetByNumber(x) + WidgetByName(x); }
