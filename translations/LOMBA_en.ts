<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AccessCodeDialog</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>AgentManageWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>数据管理</source>
        <translation>Data management</translation>
    </message>
    <message>
        <source>清空仪器数据</source>
        <translation>Clear instrument data</translation>
    </message>
    <message>
        <source>清空云端数据</source>
        <translation>Clear cloud data</translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation>Test groups</translation>
    </message>
    <message>
        <source>宠物</source>
        <translation>Pets</translation>
    </message>
    <message>
        <source>大动物</source>
        <translation>Large animals</translation>
    </message>
    <message>
        <source>异宠</source>
        <translation>Exotic pets</translation>
    </message>
    <message>
        <source>虾</source>
        <translation>Shrimp</translation>
    </message>
    <message>
        <source>鱼</source>
        <translation>Fish</translation>
    </message>
    <message>
        <source>马</source>
        <translation>Horses</translation>
    </message>
    <message>
        <source>维护</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>是否要删除数据库!</source>
        <translation>Delete the database?</translation>
    </message>
    <message>
        <source>清空仪器数据失败!</source>
        <translation>Clearing the instrument data failed!</translation>
    </message>
    <message>
        <source>删除了数据库文件，仪器即将重启！</source>
        <translation>The database was deleted. The instrument will now restart!</translation>
    </message>
    <message>
        <source>是否要删除服务器仪器数据!</source>
        <translation>Delete this instrument&apos;s data on the server?</translation>
    </message>
    <message>
        <source>清除服务器数据成功!</source>
        <translation>Server data cleared!</translation>
    </message>
</context>
<context>
    <name>ButtunTest</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <source>返回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Common</name>
    <message>
        <source>西班牙</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>英文</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>记录仪</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印机</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCL打印机</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>手动打印</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>实时打印</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>白蛋白</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>碱性磷酸酶</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>谷丙转氨酶</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>淀粉酶</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>谷草转氨酶</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>α冠状病毒I型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>α冠状病毒
I型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫细小病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫杯状病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫疱疹病毒I型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫疱疹病毒
I型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>衣原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>弓形虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>贾第鞭毛虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>隐孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>汉赛巴尔通体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫免疫缺陷病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫白血病病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>莱姆病病原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫杯状病毒/猫疱疹病毒I型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>细小病毒/α冠状病毒I型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>细小病毒
α冠状病毒I型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬细小病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>巴贝斯虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬瘟热病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬副流感病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>钩端螺旋体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬轮状病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬腺病毒I型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬腺病毒II型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>心丝虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>埃里希氏体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>衣原体/支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>衣原体
支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>钩端螺旋体/弓形虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>钩端螺旋体
弓形虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>布鲁氏杆菌</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>波氏杆菌</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫疱疹病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>细小病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>狂犬病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>胎儿三毛滴虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫免疫缺陷病毒/猫白血病病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫免疫缺陷病毒
猫白血病病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>非洲猪瘟病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫呼吸道四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫呼吸道五项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫艾滋/白血/传腹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪伪狂犬病毒(gB基因)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪伪狂犬病毒
(gB基因)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>口蹄疫病毒(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>口蹄疫病毒
(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪圆环病毒2型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪繁殖与呼吸综合征(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪繁殖与呼吸
综合征(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>汉赛巴尔通体/弓形虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>汉赛巴尔通体
弓形虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>贾第鞭毛虫/胎儿三毛滴虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>贾第鞭毛虫
胎儿三毛滴虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬巴贝斯虫/吉氏巴贝斯虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬巴贝斯虫
吉氏巴贝斯虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬巴贝斯虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>吉氏巴贝斯虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫消化道四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>幽门螺旋杆菌</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>人宠共患六项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>汉赛巴尔通体/心丝虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>汉赛巴尔通体
心丝虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬贫血六项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>莱姆病病原体/埃里希氏体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>莱姆病病原体
埃里希氏体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无形体/嗜血支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无形体
嗜血支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无形体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>嗜血支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬血液寄生虫四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无形体/心丝虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无形体
心丝虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬消化道四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>贾第鞭毛虫/隐孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>贾第鞭毛虫
隐孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬呼吸道四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬瘟热病毒/犬腺病毒II型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬瘟热病毒
犬腺病毒II型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬副流感病毒/波氏杆菌</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬副流感病毒
波氏杆菌</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鹦鹉博尔纳病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鹦鹉
博尔纳病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鹦鹉喙羽病病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鹦鹉
喙羽病病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>禽多瘤病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫口炎四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫贫血四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>汉赛巴尔通体/嗜血支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>汉赛巴尔通体
嗜血支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鹦鹉热衣原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鹦鹉疱疹病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鸽新城疫病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>貂阿留申病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鸽毛滴虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鸽圆环病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>龟支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蛇副黏病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>龟疱疹病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>副粘病毒/黄病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>副粘病毒
黄病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>副粘病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>黄病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>兔脑炎微孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>兔脑炎
微孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>兔出血症病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>貂细小病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>貂瘟热病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪繁殖与呼吸综合征(变异株)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪繁殖与呼吸
综合征(变异株)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪瘟病毒(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪瘟病毒
(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪伪狂犬病毒(gE基因)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪伪狂犬病毒
(gE基因)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪流行性腹泻病毒(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪流行性腹泻
病毒(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪传染性胃肠炎病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪传染性
胃肠炎病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪链球菌2型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>乙型脑炎病毒(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>乙型脑炎
病毒(通用型)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪细小病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪Delta冠状病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猪Delta
冠状病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>副猪嗜血杆菌</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>小反刍兽疫病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>牛结节性皮肤病病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>牛结节性
皮肤病病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>丝状支原体丝状亚种SC型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>丝状支原体
丝状亚种SC型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>利什曼原虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬血液寄生虫三项1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬血液寄生虫三项2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬新孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鸽腺病毒1型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鸽腺病毒2型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无形体/埃里希氏体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无形体
埃里希氏体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>隐孢子虫/幽门螺旋杆菌</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>隐孢子虫
幽门螺旋杆菌</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鹦鹉喙羽病病毒/禽多瘤病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>巴贝斯虫/莱姆病病原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>巴贝斯虫
莱姆病病原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新犬血液寄生虫四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>血管圆线虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal Control (IC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A型流感病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬支原体</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬疱疹病毒1型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬呼吸道冠状病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬肺炎病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬瘟热病毒/犬副流感病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬瘟热病毒
犬副流感病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬支原体/A型流感病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬支原体
A型流感病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬呼吸道六项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蛇隐孢子虫/蜥蜴隐孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蛇隐孢子虫
蜥蜴隐孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蛇隐孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>蜥蜴隐孢子虫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White Spot Syndrome Virus (WSSV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EMS/AHPND</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Taura Syndrome Virus (TSV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infectious Myonecrosis Virus (IMNV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yellow Head Virus (YHV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leam-Singh Necrosis Virus (LSNV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hepatopancreatic Parvovirus (HPV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infectious Hypodermal And Hematopoietic Necrosis (IHHNV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vibrio Infections (VIB)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enterocytozoon Hepatopenaei (EHP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decapod Iridescent virus 1 (DIV1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infectious Salmon Anaemia Virus (ISAV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salmonid Alphavirus (SAV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F. psychrophilum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infectious Pancreatic Necrosis Virus (IPNV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SRS, Piscirickettsia salmonis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BKD, Renibacteriosis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Koi herpes virus (KHV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spring viraemia of carp virus (SVCV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Viral nervous necrosis (VNN)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Iridovirus (red seabream iridovirus/RSIV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tilapia lake virus (TiLV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equine Arteritis Virus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equine Herpesvirus Type 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equine Herpesvirus Type 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equine herpesvirus type 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equine infectious anemia virus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Influenza virus H3N8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Salmonella</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Streptococcus equi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>T. equigenitalis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theileria equi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>African Horse Sickness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A.phagocytophilum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>leptospira</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pseudomonas aeruginosa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rotavirus A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Japanese Encephalitis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hendra Virus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>West Nile Fever</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nipah Virus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vesicular Stomatitis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Western Equine Encephalitis Virus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eastern Equine Encephalitis Virus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Venezuelan Equine Encephalitis Virus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dourine/Trypanosoma Equiperdum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dourine
Trypanosoma Equiperdum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dourine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trypanosoma Equiperdum</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommunicationSetWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <source>调试网口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>调试端口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>调试掩码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>调试网关</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi连接</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>扫描WiFi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi名</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi密码</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>连接WiFi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP地址:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi 网络详情</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网络</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网络地址无效，未保存！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信设置已修改，是否保存？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1
%2
%3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi名: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi路由: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>WiFi IP: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataManageWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>服务器上传下载</source>
        <translation>Server upload and download</translation>
    </message>
    <message>
        <source>选择日期</source>
        <translation>Choose date</translation>
    </message>
    <message>
        <source>上传数据</source>
        <translation>Upload data</translation>
    </message>
    <message>
        <source>下载数据</source>
        <translation>Download data</translation>
    </message>
    <message>
        <source>U盘导入导出</source>
        <translation>USB stick import and export</translation>
    </message>
    <message>
        <source>导入数据</source>
        <translation>Import data</translation>
    </message>
    <message>
        <source>导出数据</source>
        <translation>Export data</translation>
    </message>
    <message>
        <source>导出日志</source>
        <translation>Export logs</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>数据</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>未检测到U盘!</source>
        <translation>No USB stick detected!</translation>
    </message>
    <message>
        <source>未检测到导出文件夹!</source>
        <translation>Export folder not found!</translation>
    </message>
    <message>
        <source>请输入维护密码</source>
        <translation>Enter the maintenance password</translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation>Wrong password!</translation>
    </message>
    <message>
        <source>未检测到AppDatabase.db!</source>
        <translation>AppDatabase.db not found!</translation>
    </message>
    <message>
        <source>是否导入AppDatabase.db</source>
        <translation>Import AppDatabase.db?</translation>
    </message>
    <message>
        <source>正在导入数据中...</source>
        <translation>Importing data...</translation>
    </message>
    <message>
        <source>AppDatabase.db导入成功!</source>
        <translation>AppDatabase.db imported!</translation>
    </message>
    <message>
        <source>AppDatabase.db导入失败,仪器数据未改变!</source>
        <translation>Import of AppDatabase.db failed; the instrument&apos;s data are unchanged!</translation>
    </message>
    <message>
        <source>是否进行数据导出？</source>
        <translation>Export the data?</translation>
    </message>
    <message>
        <source>正在导出数据中...</source>
        <translation>Exporting data...</translation>
    </message>
    <message>
        <source>数据导出成功!</source>
        <translation>Data exported!</translation>
    </message>
    <message>
        <source>数据导出失败!</source>
        <translation>Data export failed!</translation>
    </message>
    <message>
        <source>未检测到导入文件夹!</source>
        <translation>Import script not found!</translation>
    </message>
    <message>
        <source>是否进行数据导入？</source>
        <translation>Import the data?</translation>
    </message>
    <message>
        <source>数据导入成功!</source>
        <translation>Data imported!</translation>
    </message>
    <message>
        <source>数据导入失败!</source>
        <translation>Data import failed!</translation>
    </message>
    <message>
        <source>是否导出日志文件?</source>
        <translation>Export the log files?</translation>
    </message>
    <message>
        <source>正在导出日志文件...</source>
        <translation>Exporting log files...</translation>
    </message>
    <message>
        <source>日志文件导出成功!</source>
        <translation>Log files exported!</translation>
    </message>
    <message>
        <source>日志文件导出失败!</source>
        <translation>Log file export failed!</translation>
    </message>
    <message>
        <source>是否上传数据？</source>
        <translation>Upload the data?</translation>
    </message>
    <message>
        <source>上传数据%p%...</source>
        <translation>Uploading %p%...</translation>
    </message>
    <message>
        <source>是否下载数据？</source>
        <translation>Download the data?</translation>
    </message>
    <message>
        <source>下载数据%p%...</source>
        <translation>Downloading %p%...</translation>
    </message>
    <message>
        <source>上传成功</source>
        <translation>Upload successful</translation>
    </message>
    <message>
        <source>下载数据完成%p%</source>
        <translation>Download complete %p%</translation>
    </message>
    <message>
        <source>下载成功</source>
        <translation>Download successful</translation>
    </message>
</context>
<context>
    <name>DateSetWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <source>日期时间设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日期:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>时间:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>选择</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日期格式</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日期格式:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日期</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统时间已修改，是否保存？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日期格式已修改，是否保存？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DateTimeCommon</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <source>确认</source>
        <translation type="unfinished">Confirm</translation>
    </message>
</context>
<context>
    <name>DeviceInfoWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <source>仪器序列号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>完整版本号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>发布版本号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温度传感器版本号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>风扇版本号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>热盖温度传感器版本号：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序更新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解析校验升级包</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级内核</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级设备树</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级文件系统</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级APP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级完成,准备重启</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在下载升级包%1%...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级包下载成功</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级包下载成功，是否进行升级？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级提示：
1.升级时请勿断电;
2.升级时确保仪器wifi信号良好;
3.使用U盘升级，升级时请勿拔出;
4.升级完成后，仪器会自动重启;
5.预计耗时3分钟; </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统更新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未检测到U盘!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检测到U盘升级包，是否进行升级？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制U盘升级包</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制U盘升级包完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检测到网络升级包，是否进行升级？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>正在下载升级包... 0%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未检测到升级包!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制升级包</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U盘异常拔出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校验未通过，升级包错误！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解析校验升级包完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>程序是最新版本！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>解压升级包</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级内核完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级设备树完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级app</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级lan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级APP统完成</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级sysUpdate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>重启前同步</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MCU升级成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>主MCU升级完成！校验数据中......</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>次MCU升级成功！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>次MCU升级完成！校验数据中......</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通信错误！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否进行主MCU升级？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否进行次MCU升级？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级MCU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>升级次MCU</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DrawPrintTemplate</name>
    <message>
        <source>指标</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ct值</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印时间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>【本结果只对本次检验样本负责】</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HttpFun</name>
    <message>
        <source>网络错误:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器异常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>代理错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报文数据错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>协议错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器无法识别请求命令</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器校验数据长度失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清除服务器数据失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>仪器解压jason数据失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>仪器接受到错误的返回结果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>仪器校验数据长度失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>仪器请求服务器超时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载出错，正在重试...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>校验下载文件长度错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下载文件校验Md5错误</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不存在版本更新</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>服务器没有匹配到数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数据库没有匹配到数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>软件是最新版本！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上传仪器软件版本失败！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogOpt</name>
    <message>
        <source>序号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation type="unfinished">Date &amp; Time</translation>
    </message>
    <message>
        <source>概要信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>详细信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未检测到U盘!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存数据失败!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>U盘剩余空间不足!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出成功!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导出失败!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainManu</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>质控</source>
        <translation>QC</translation>
    </message>
    <message>
        <source>
数据</source>
        <translation>
Data</translation>
    </message>
    <message>
        <source>
测量</source>
        <translation>
Measure</translation>
    </message>
    <message>
        <source>
设置</source>
        <translation>
Settings</translation>
    </message>
    <message>
        <source>主菜单</source>
        <translation>Main Menu</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
    <message>
        <source>主菜单</source>
        <translation>Main Menu</translation>
    </message>
    <message>
        <source>非法帧类型!</source>
        <translation>Invalid frame type!</translation>
    </message>
    <message>
        <source>非本单元指令!</source>
        <translation>Command not for this unit!</translation>
    </message>
    <message>
        <source>非法命令标识!</source>
        <translation>Invalid command identifier!</translation>
    </message>
    <message>
        <source>参数高位错误!</source>
        <translation>Parameter high byte error!</translation>
    </message>
    <message>
        <source>指令长度错误!</source>
        <translation>Command length error!</translation>
    </message>
    <message>
        <source>样本位错误!</source>
        <translation>Sample position error!</translation>
    </message>
    <message>
        <source>其它错误!</source>
        <translation>Other error!</translation>
    </message>
    <message>
        <source>background-image: url(:/DataIcon);</source>
        <translation>background-image: url(:/DataIcon);</translation>
    </message>
    <message>
        <source>background-image: url(:/measuring);</source>
        <translation>background-image: url(:/measuring);</translation>
    </message>
    <message>
        <source>background-image: url(:/SettIcon);</source>
        <translation>background-image: url(:/SettIcon);</translation>
    </message>
    <message>
        <source>是否退出程序并关机？</source>
        <translation>Exit the program and shut down?</translation>
    </message>
    <message>
        <source>数据库密码错误或者已损坏,原文件已备份</source>
        <translation>Wrong database password or damaged database; the original file has been backed up.</translation>
    </message>
</context>
<context>
    <name>MaintenanceWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <source>光源测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>仪器序列号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>温控系统参数配置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>风扇与指示灯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>串扰系数校正</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其它测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>调试</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeasureWidget</name>
    <message>
        <source>试剂录入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>历史数据</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开始运行</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>热盖温度15℃</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>停止</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看结果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>返回</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>实验</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>background-image: url(:/Channel_Unselection);</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>background-image: url(:/btnstop);</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>background-image: url(:/back_unChecked);</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否停止实验？试剂将作废!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>实验完成!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>阴性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>阳性</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>样本ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检测项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>结果</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>室温过低!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>仪器升温异常!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>仪器降温异常!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制冷片传感器异常!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>制冷片超温!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>热盖传感器异常!!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>热盖超温!!!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
</context>
<context>
    <name>NetAddressWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <source>.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NetWorkProc</name>
    <message>
        <source>传送文件%1成功</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OtherTest</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <source>屏幕三色测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>屏幕按键测试</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其它测试</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PasswordWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <source>密码输入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>维护</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码不能为空!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>密码错误!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PrintSettingWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <source>报告标题:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印设备:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印方式:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>快捷升级：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PromptDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>数据库密码错误或者已损坏,原文件已备份</source>
        <translation>Wrong database password or damaged database; the original file has been backed up.</translation>
    </message>
    <message>
        <source>检验报告单</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QSQLiteResult</name>
    <message>
        <source>Unable to fetch row</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to bind parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to execute statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to execute multiple statements at a time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to reset statement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter count mismatch</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReagentInputDlg</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <source>试剂码：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>试剂ID：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检测项目：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>清除信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>检测项目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>剩余次数</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>试剂ID错误，请重新录入！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该试剂ID已存在数据库中，请勿重新录入！</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportSetWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <source>PushButton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>报告设置</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SampleEditDlg</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <source>样本ID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消</source>
        <translation type="unfinished">Cancel</translation>
    </message>
    <message>
        <source>清除信息</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大动物</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>异宠</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>虾</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鱼</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>马</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>α冠状病毒Ⅰ型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫疱疹病毒Ⅰ型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>细小病毒/α冠状病毒Ⅰ型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬腺病毒Ⅰ型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>犬腺病毒Ⅱ型</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>猫免疫缺陷病毒
猫白血病病毒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Influenza A Virus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mycoplasma cynos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canine Herpesvirus 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canine respiratory
coronavirus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canine Pneumovirus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canine Distemper Virus 
Canine Parainfluenza Virus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cryptosporidium serpentis
Cryptosporidium saurophilum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cryptosporidium saurophilum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infectious Hypodermal And 
Hematopoietic Necrosis (IHHNV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Equine herpesvirus Type 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该孔位不能使用呼吸道四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该孔位不能使用猫艾滋/白血/传腹项目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该孔位不能使用猫消化道四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该孔位不能使用犬血液寄生虫四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该孔位不能使用犬消化道四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该孔位不能使用犬呼吸道四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该孔位不能使用新犬血液寄生虫四项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该孔位不能使用犬血液寄生虫三项1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该孔位不能使用犬血液寄生虫三项2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该孔位不能使用呼吸道五项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该孔位不能使用人宠共患六项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该孔位不能使用犬呼吸道六项！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>样本名不能全是空格！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否保存更改?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该试剂已消耗完，请录入新的试剂！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否清除数据并退出?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenTestWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <source> </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>设备信息</source>
        <translation>Device Info</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Date &amp; Time</translation>
    </message>
    <message>
        <source>打印设置</source>
        <translation>Printing</translation>
    </message>
    <message>
        <source>通讯设置</source>
        <translation>Communication</translation>
    </message>
    <message>
        <source>厂家维护</source>
        <translation>Factory Service</translation>
    </message>
    <message>
        <source>数据管理</source>
        <translation>Data Management</translation>
    </message>
    <message>
        <source>系统设置</source>
        <translation>System</translation>
    </message>
    <message>
        <source>仪器维护</source>
        <translation>Instrument Service</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>ShutdownWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>请关闭仪器电源!</source>
        <translation>Please switch off the instrument!</translation>
    </message>
    <message>
        <source>关机</source>
        <translation>Shutdown</translation>
    </message>
</context>
<context>
    <name>SwitchButton</name>
    <message>
        <source>关闭</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>开启</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemInitWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>初始化</source>
        <translation>Initialising</translation>
    </message>
    <message>
        <source>下位机初始化失败!</source>
        <translation>Lower board initialisation failed!</translation>
    </message>
</context>
<context>
    <name>SystemSetWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <source>声音设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>静音</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提示音</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>屏幕亮度调节</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统配置已修改，是否保存？</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TouchCalibration</name>
    <message>
        <source>请点击十字叉校准触摸屏</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是否确认修改</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TouchCalibrationWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
    <message>
        <source>开始校准</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>触摸屏校准</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TumblerDateTime</name>
    <message>
        <source>%1 年</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 月</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 日</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 时</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 分</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 秒</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WaitWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
</context>
<context>
    <name>WaveChart</name>
    <message>
        <source>曲线图</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZSQLiteCipherDriver</name>
    <message>
        <source>Error opening database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error closing database</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to begin transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to commit transaction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to rollback transaction</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>frmInput2019</name>
    <message>
        <source>&lt;font color=&apos;%1&apos;&gt;中/&lt;/font&gt;&lt;font color=&apos;%2&apos; size=&apos;4&apos;&gt;英&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;font color=&apos;%1&apos;&gt;英&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished">Form</translation>
    </message>
</context>
</TS>
